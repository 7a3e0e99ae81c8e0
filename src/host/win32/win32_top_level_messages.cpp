/*
 * Filters native messages down to the one top-level handle kept between windowCreated and
 * windowDestroyed. It answers the minimum-size query itself and calls the title bar theme's apply
 * on colour or setting changes.
 */
#include "win32/win32_top_level_messages.h"

#include "win32/win32_window_metrics.h"

namespace halora::host {

Win32TopLevelMessages::Win32TopLevelMessages(TitleBarTheme &titleBar, std::function<HWND()> window)
    : m_titleBar(titleBar), m_window(std::move(window)) {}

void Win32TopLevelMessages::windowCreated() {
    m_handle = m_window();
}

void Win32TopLevelMessages::windowDestroyed() {
    m_handle = nullptr;
}

bool Win32TopLevelMessages::handle(const MSG &message, LRESULT &result) {
    if (!m_handle || message.hwnd != m_handle)
        return false;
    switch (message.message) {
        case WM_GETMINMAXINFO:
            applyMinimumTrackSize(message.hwnd, reinterpret_cast<MINMAXINFO *>(message.lParam));
            result = 0;
            return true;
        case WM_DWMCOLORIZATIONCOLORCHANGED:
        case WM_SETTINGCHANGE:
            m_titleBar.apply();
            // Left unanswered, so Qt and the system still handle the change after the title bar
            // has been updated.
            return false;
        default:
            return false;
    }
}

}  // namespace halora::host
