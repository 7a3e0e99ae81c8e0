#pragma once

#include <sys/types.h>
#include <functional>
#include <string>

struct _XDisplay;

// Watches an X display from outside for the moment a process's top-level window is on screen
// with its first frame: mapped, and opaque (the host maps its window fully transparent and
// makes it opaque once the first frame is drawn; a window without an opacity is opaque).
class RevealWatcher {
public:
    explicit RevealWatcher(const std::string &display);
    ~RevealWatcher();
    RevealWatcher(const RevealWatcher &) = delete;
    RevealWatcher &operator=(const RevealWatcher &) = delete;

    bool connected() const { return m_display != nullptr; }
    // Drops what happened so far; call before starting the process to watch.
    void forgetEvents();
    // Waits until a window of `pid` is shown. False when `running` turns false or the time is up.
    bool waitForShown(pid_t pid, int timeoutMs, const std::function<bool()> &running);

private:
    bool shown(unsigned long window, pid_t pid);
    bool cardinal(unsigned long window, unsigned long atom, unsigned long &value);

    _XDisplay *m_display = nullptr;
    unsigned long m_root = 0;
    unsigned long m_pidAtom = 0;
    unsigned long m_opacityAtom = 0;
};
