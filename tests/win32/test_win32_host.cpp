// The host's Windows pieces, against the real Windows API as Wine provides it. Wine 8 refuses
// every display affinity and accepts DWM attributes without effect, so the fallback logic is
// checked through a fake and the real calls for failing gracefully.

#include <windows.h>

#include <optional>
#include <vector>

#include "platform/display_affinity.h"
#include "platform/window_metrics.h"
#include "win32/win32_display_affinity.h"
#include "win32/win32_title_bar_theme.h"
#include "win32/win32_window_metrics.h"
#include "win32_check.h"

using namespace halora::host;
using halora::win32test::check;

namespace {

// A DisplayAffinity that records every set call and refuses ExcludeFromCapture while
// excludeSupported is false. This lets SecureDisplay's fallback be tested without the real API.
// current holds the enum's numeric value, and get hides it when readable is false.
class FakeAffinity : public DisplayAffinity {
public:
    bool excludeSupported = true;
    bool readable = true;
    std::vector<Affinity> calls;
    // 0 stands for no protection; the checks below expect 0x11 for ExcludeFromCapture and 1 for
    // MonitorOnly.
    std::uint32_t current = 0;

    bool set(Affinity affinity) override {
        calls.push_back(affinity);
        if (affinity == Affinity::ExcludeFromCapture && !excludeSupported)
            return false;
        current = static_cast<std::uint32_t>(affinity);
        return true;
    }
    std::optional<std::uint32_t> get() const override {
        return readable ? std::optional<std::uint32_t>(current) : std::nullopt;
    }
};

// light is the setting to report, with nullopt meaning the registry value is missing; darkCalls
// records each setDarkTitleBar argument in order.
class SpyTitleBar : public TitleBarTheme {
public:
    std::optional<bool> light;
    std::vector<bool> darkCalls;
    std::optional<bool> appsUseLightTheme() const override { return light; }
    bool setDarkTitleBar(bool dark) override {
        darkCalls.push_back(dark);
        return true;
    }
};

// Answers WM_GETMINMAXINFO through applyMinimumTrackSize so that metrics() can read the limit
// back; every other message takes the default path.
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_GETMINMAXINFO) {
        applyMinimumTrackSize(window, reinterpret_cast<MINMAXINFO *>(lParam));
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

HWND createTestWindow() {
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = windowProcedure;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.lpszClassName = L"HaloraTestWindow";
    // RegisterClassW's result is not checked; if registration fails, CreateWindowExW returns null,
    // and main checks for that.
    RegisterClassW(&windowClass);
    return CreateWindowExW(0, L"HaloraTestWindow", L"Halora", WS_OVERLAPPEDWINDOW,
                           WindowMetrics::originX, WindowMetrics::originY, WindowMetrics::width,
                           WindowMetrics::height, nullptr, nullptr, GetModuleHandleW(nullptr),
                           nullptr);
}

void secureDisplayLogic() {
    FakeAffinity affinity;
    SecureDisplay display(affinity);
    display.request(true);
    check(affinity.current == 0x11, "secure on a capable system excludes from capture");
    check(display.isSecure(), "isSecure after excluding");

    affinity.excludeSupported = false;
    affinity.calls.clear();
    // With exclusion refused, one request makes two calls: ExcludeFromCapture first, then
    // MonitorOnly.
    display.request(true);
    check(affinity.calls.size() == 2 && affinity.calls[1] == Affinity::MonitorOnly,
          "refused exclusion falls back to monitor only");
    check(display.isSecure(), "monitor only counts as secure");

    display.request(false);
    check(affinity.current == 0 && !display.isSecure(), "false removes the protection");

    display.request(true);
    // A missing boolean is handled like false.
    display.request(std::nullopt);
    check(affinity.current == 0, "a request without a boolean removes the protection");

    display.request(true);
    affinity.current = 0;  // a recreated native window starts without protection
    // apply sends the last request again. Exclusion is still refused, so it falls back once more
    // and leaves 1 (monitor only).
    display.apply();
    check(affinity.current == 1, "apply sets the last request again");

    // isSecure goes through get, so with nothing readable it is false even though current is still
    // 1.
    affinity.readable = false;
    check(!display.isSecure(), "an unreadable affinity counts as none");
}

void realAffinityFailsGracefully(HWND window) {
    // The affinity gets its window through a function returning the handle.
    Win32DisplayAffinity affinity([window] { return window; });
    SecureDisplay display(affinity);
    display.request(true);
    const std::optional<std::uint32_t> value = affinity.get();
    // Wine may refuse the affinity, so only agreement with get() is required, with an unreadable
    // value counted as 0.
    check(display.isSecure() == (value.value_or(0) != 0), "isSecure reflects the real affinity");
    display.request(false);
    check(!display.isSecure(), "after false the window is not protected");

    // A function that returns a null handle, standing for a window that does not exist.
    Win32DisplayAffinity noWindow([] { return HWND(nullptr); });
    check(!noWindow.set(Affinity::ExcludeFromCapture), "no window: set fails");
    check(!noWindow.get().has_value(), "no window: nothing to read");
}

void titleBarFollowsTheRegistry(HWND window) {
    HKEY key = nullptr;
    const wchar_t *path = L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize";
    // Creates the key in the current user's registry, or opens it if it already exists.
    check(RegCreateKeyExW(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key,
                          nullptr) == ERROR_SUCCESS,
          "personalisation key can be created");
    Win32TitleBarTheme theme([window] { return window; });

    // Writes 0 and then 1, which must read back as false and then true.
    for (DWORD value : {0u, 1u}) {
        RegSetValueExW(key, L"AppsUseLightTheme", 0, REG_DWORD,
                       reinterpret_cast<const BYTE *>(&value), sizeof(value));
        const std::optional<bool> light = theme.appsUseLightTheme();
        check(light.has_value() && *light == (value != 0), "AppsUseLightTheme is read");
    }
    // Once the value is deleted, the setting reads as nullopt rather than as a default.
    RegDeleteValueW(key, L"AppsUseLightTheme");
    check(!theme.appsUseLightTheme().has_value(), "a missing AppsUseLightTheme reads as nothing");
    RegCloseKey(key);

    check(theme.setDarkTitleBar(true), "the dark mode attribute is accepted");
    Win32TitleBarTheme noWindow([] { return HWND(nullptr); });
    check(!noWindow.setDarkTitleBar(true), "no window: the attribute is not set");

    SpyTitleBar spy;
    // With light unset, apply makes no setDarkTitleBar call at all.
    spy.apply();
    check(spy.darkCalls.empty(), "without the setting the title bar keeps the default");
    // light false should call setDarkTitleBar(true) and light true setDarkTitleBar(false), giving
    // {true, false}.
    spy.light = false;
    spy.apply();
    spy.light = true;
    spy.apply();
    check(spy.darkCalls == std::vector<bool>({true, false}), "dark apps give a dark title bar");
}

void metrics(HWND window) {
    MINMAXINFO info{};
    // SendMessageW runs windowProcedure synchronously, so info is filled in when the call returns.
    SendMessageW(window, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&info));
    const UINT dpi = dpiForWindow(window);
    // The minimum is 400 × 640 logical pixels scaled by the window's DPI, for example 500 × 800 at
    // 120 DPI.
    check(info.ptMinTrackSize.x == WindowMetrics::toPhysical(400, dpi) &&
              info.ptMinTrackSize.y == WindowMetrics::toPhysical(640, dpi),
          "the minimum tracking size follows the window's DPI");
    check(dpiNearPoint(POINT{10, 10}) >= 96, "a DPI is found near the origin");
    // At 144 DPI: 1280 × 144 / 96 = 1920 and 800 × 144 / 96 = 1200.
    check(
        WindowMetrics::toPhysical(1280, 144) == 1920 && WindowMetrics::toPhysical(800, 144) == 1200,
        "150 % scaling of the size");
    // 401 × 120 / 96 = 501.25, which comes out as 501.
    check(WindowMetrics::toPhysical(401, 120) == 501, "scaled sizes are truncated");
}

}  // namespace

int main() {
    secureDisplayLogic();
    // The fake-based checks run first because they need no window; the real calls that follow do.
    const HWND window = createTestWindow();
    check(window != nullptr, "a top-level window can be created");
    if (window) {
        realAffinityFailsGracefully(window);
        titleBarFollowsTheRegistry(window);
        metrics(window);
        // The window is destroyed only when it was created.
        DestroyWindow(window);
    }
    return halora::win32test::report();
}
