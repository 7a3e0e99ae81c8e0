// The top-level window's message filter against real window creation. Qt's window procedure
// offers every message to the native event filters, also those sent while CreateWindowEx runs,
// and QWindow::winId() creates the native window when it does not exist yet: QtLikeWindow plays
// both parts, so that a filter asking for the handle too early shows here as it would in Qt.

#include <windows.h>

#include <optional>

#include "platform/title_bar_theme.h"
#include "platform/window_metrics.h"
#include "win32/win32_top_level_messages.h"
#include "win32/win32_window_metrics.h"
#include "win32_check.h"

using namespace halora::host;
using halora::win32test::check;

namespace {

Win32TopLevelMessages *activeFilter = nullptr;

LRESULT CALLBACK qtLikeProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    LRESULT result = 0;
    const MSG msg{window, message, wParam, lParam, 0, {0, 0}};
    if (activeFilter && activeFilter->handle(msg, result))
        return result;
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createPlainWindow() {
    return CreateWindowExW(0, L"HaloraQtLikeWindow", L"Halora", WS_OVERLAPPEDWINDOW,
                           WindowMetrics::originX, WindowMetrics::originY, WindowMetrics::width,
                           WindowMetrics::height, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

class QtLikeWindow {
public:
    HWND window = nullptr;
    int winIdCalls = 0;
    bool askedDuringCreation = false;
    bool askedReentrantly = false;

    void create() {
        if (window)
            return;
        m_creating = true;
        window = createPlainWindow();
        m_creating = false;
    }

    HWND winId() {
        ++winIdCalls;
        askedDuringCreation = askedDuringCreation || m_creating;
        askedReentrantly = askedReentrantly || m_inWinId;
        // Qt would create the window once more here, and again from inside that creation, until
        // the stack runs out; the test stops at the first step.
        if (m_creating || m_inWinId)
            return nullptr;
        m_inWinId = true;
        create();
        m_inWinId = false;
        return window;
    }

private:
    bool m_creating = false;
    bool m_inWinId = false;
};

class SpyTitleBar : public TitleBarTheme {
public:
    mutable int reads = 0;
    std::optional<bool> appsUseLightTheme() const override {
        ++reads;
        return std::nullopt;
    }
    bool setDarkTitleBar(bool) override { return true; }
};

// The minimum tracking size that the window procedure answers for `window`, or 0 × 0.
POINT minimumTrackSize(HWND window) {
    MINMAXINFO info{};
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    return info.ptMinTrackSize;
}

void handleIsTakenOnlyOnceTheWindowExists() {
    QtLikeWindow qt;
    SpyTitleBar titleBar;
    Win32TopLevelMessages messages(titleBar, [&qt] { return qt.winId(); });
    activeFilter = &messages;

    // Qt's own hidden windows come first; then the top-level window itself.
    const HWND other = createPlainWindow();
    qt.create();
    check(other != nullptr && qt.window != nullptr, "the windows are created");
    check(qt.winIdCalls == 0, "the handle is not asked for before the window exists");
    check(!qt.askedDuringCreation, "the handle is not asked for during creation");

    messages.windowCreated();
    check(qt.winIdCalls == 1 && !qt.askedDuringCreation && !qt.askedReentrantly,
          "the handle is taken once when the window exists");

    const UINT dpi = dpiForWindow(qt.window);
    const POINT minimum = minimumTrackSize(qt.window);
    check(minimum.x == WindowMetrics::toPhysical(WindowMetrics::minimumWidth, dpi) &&
              minimum.y == WindowMetrics::toPhysical(WindowMetrics::minimumHeight, dpi),
          "the top-level window gets its minimum size");
    check(minimumTrackSize(other).x == 0, "another window's size limits are left alone");

    SendMessageW(qt.window, WM_SETTINGCHANGE, 0, 0);
    check(titleBar.reads == 1, "a settings change re-applies the title-bar theme");
    SendMessageW(other, WM_SETTINGCHANGE, 0, 0);
    check(titleBar.reads == 1, "another window's settings change is not ours");

    messages.windowDestroyed();
    check(minimumTrackSize(qt.window).x == 0, "after the window went its messages are not ours");
    check(qt.winIdCalls == 1 && !qt.askedReentrantly, "the handle was asked for only once");

    activeFilter = nullptr;
    DestroyWindow(qt.window);
    DestroyWindow(other);
}

}  // namespace

int main() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = qtLikeProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HaloraQtLikeWindow";
    RegisterClassW(&windowClass);
    handleIsTakenOnlyOnceTheWindowExists();
    return halora::win32test::report();
}
