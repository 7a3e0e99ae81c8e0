/*
 * Watches an X display for a given process's top-level window to come on screen. The constructor
 * opens the display, interns the PID and opacity atoms and subscribes to the root's substructure
 * events. waitForShown drains those events, subscribing each new window to property changes and
 * checking it on creation, on mapping and on each opacity change. shown accepts a window only when
 * its PID property matches, it is viewable, and its opacity is absent or full.
 */
#include "bench_startup_x11.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <chrono>

namespace {

// A window may be destroyed between its event and the look-up; Xlib's default handler would
// end the program.
int ignoreErrors(Display *, XErrorEvent *) {
    // Returning makes the failed request simply report failure to its caller.
    return 0;
}

}  // namespace

RevealWatcher::RevealWatcher(const std::string &display) {
    m_display = XOpenDisplay(display.c_str());
    // m_display stays null, so connected() reports false; the other methods assume a connection.
    if (!m_display)
        return;
    XSetErrorHandler(ignoreErrors);
    m_root = DefaultRootWindow(m_display);
    m_pidAtom = XInternAtom(m_display, "_NET_WM_PID", False);
    m_opacityAtom = XInternAtom(m_display, "_NET_WM_WINDOW_OPACITY", False);
    // Top-level windows are the root's children: their creation and mapping arrive here.
    XSelectInput(m_display, m_root, SubstructureNotifyMask);
    // Ensures the server has applied the selection before the caller starts the process.
    XSync(m_display, False);
}

RevealWatcher::~RevealWatcher() {
    if (m_display)
        XCloseDisplay(m_display);
}

void RevealWatcher::forgetEvents() {
    // Discarding on sync drops every queued event, so only windows created after this point are
    // seen.
    XSync(m_display, True);
}

bool RevealWatcher::cardinal(unsigned long window, unsigned long atom, unsigned long &value) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char *data = nullptr;
    // Accepts only a single 32-bit CARDINAL; any other type, format or count leaves `value`
    // untouched and returns false.
    const bool read = XGetWindowProperty(m_display, window, atom, 0, 1, False, XA_CARDINAL, &type,
                                         &format, &count, &after, &data) == Success &&
                      type == XA_CARDINAL && format == 32 && count == 1;
    if (read)
        value = *reinterpret_cast<unsigned long *>(data);  // format 32 comes as long
    if (data)
        XFree(data);
    return read;
}

bool RevealWatcher::shown(unsigned long window, pid_t pid) {
    unsigned long owner = 0;
    if (!cardinal(window, m_pidAtom, owner) || owner != static_cast<unsigned long>(pid))
        return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(m_display, window, &attributes) || attributes.map_state != IsViewable)
        return false;
    unsigned long opacity = 0;
    // Only the low 32 bits are compared because long may be wider. For example, an opacity of
    // 0xfffffffe is not shown, while no opacity property at all counts as opaque.
    return !cardinal(window, m_opacityAtom, opacity) || (opacity & 0xffffffffUL) == 0xffffffffUL;
}

bool RevealWatcher::waitForShown(pid_t pid, int timeoutMs, const std::function<bool()> &running) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    pollfd connection{ConnectionNumber(m_display), POLLIN, 0};
    for (;;) {
        while (XPending(m_display)) {
            XEvent event;
            XNextEvent(m_display, &event);
            switch (event.type) {
                case CreateNotify:
                    // Its opacity changes arrive from now on; what came before is read right away.
                    XSelectInput(m_display, event.xcreatewindow.window, PropertyChangeMask);
                    if (shown(event.xcreatewindow.window, pid))
                        return true;
                    break;
                case MapNotify:
                    if (shown(event.xmap.window, pid))
                        return true;
                    break;
                case PropertyNotify:
                    if (event.xproperty.atom == m_opacityAtom && shown(event.xproperty.window, pid))
                        return true;
                    break;
                default:
                    break;
            }
        }
        // Checked only after the queue is empty, so events already received are never lost to the
        // deadline.
        if (!running() || std::chrono::steady_clock::now() > deadline)
            return false;
        // Sleeps at most 5 ms or until the connection has data, so `running` and the deadline stay
        // checked.
        poll(&connection, 1, 5);
    }
}
