#pragma once

#include <windows.h>

#include <functional>

#include "platform/title_bar_theme.h"

namespace halora::host {

// The messages of the top-level window that Qt leaves to us: the minimum tracking size at the
// current DPI, and changes of the desktop colour scheme (the title bar follows them).
//
// Messages arrive while the window is being created, before it has a handle to give. Asking for
// the handle then (QWindow::winId()) would create the window again from inside its own creation,
// until the stack runs out. So the handle is taken once, when the owner reports that the window
// exists, and forgotten when it goes away.
class Win32TopLevelMessages {
public:
    Win32TopLevelMessages(TitleBarTheme &titleBar, std::function<HWND()> window);

    // The window exists (again, after Qt recreated it): its handle is taken now.
    void windowCreated();
    // The window is about to go; its handle may be reused by another one.
    void windowDestroyed();

    // True when the message was answered; `result` then holds the answer.
    bool handle(const MSG &message, LRESULT &result);

private:
    TitleBarTheme &m_titleBar;
    std::function<HWND()> m_window;
    HWND m_handle = nullptr;
};

}  // namespace halora::host
