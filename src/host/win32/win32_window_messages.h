#pragma once

#include <windows.h>

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <functional>

#include "win32/win32_title_bar_theme.h"
#include "win32/win32_window_metrics.h"

namespace halora::host {

// Window messages of the top-level window that Qt leaves to us: the minimum tracking size at
// the current DPI, and changes of the desktop colour scheme (the title bar follows them).
class Win32WindowMessages : public QAbstractNativeEventFilter {
public:
    Win32WindowMessages(TitleBarTheme &titleBar, std::function<HWND()> window)
        : m_titleBar(titleBar), m_window(std::move(window)) {}

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override {
        if (eventType != "windows_generic_MSG")
            return false;
        const MSG *msg = static_cast<const MSG *>(message);
        if (msg->hwnd != m_window())
            return false;
        switch (msg->message) {
            case WM_GETMINMAXINFO:
                applyMinimumTrackSize(msg->hwnd, reinterpret_cast<MINMAXINFO *>(msg->lParam));
                *result = 0;
                return true;
            case WM_DWMCOLORIZATIONCOLORCHANGED:
            case WM_SETTINGCHANGE:
                m_titleBar.apply();
                return false;
            default:
                return false;
        }
    }

private:
    TitleBarTheme &m_titleBar;
    std::function<HWND()> m_window;
};

}  // namespace halora::host
