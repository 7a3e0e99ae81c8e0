/*
 * Forwards display affinity calls to whichever window the stored callback returns at that moment.
 * A null handle makes set return false and get return no value.
 */
#include "win32/win32_display_affinity.h"

namespace halora::host {

Win32DisplayAffinity::Win32DisplayAffinity(std::function<HWND()> window)
    : m_window(std::move(window)) {}

bool Win32DisplayAffinity::set(Affinity affinity) {
    const HWND window = m_window();
    // The enum value is passed on as the raw DWORD flag, so its numbering must match the system's
    // affinity values.
    return window && SetWindowDisplayAffinity(window, static_cast<DWORD>(affinity)) != FALSE;
}

std::optional<std::uint32_t> Win32DisplayAffinity::get() const {
    DWORD affinity = 0;
    const HWND window = m_window();
    if (!window || !GetWindowDisplayAffinity(window, &affinity))
        return std::nullopt;
    return affinity;
}

}  // namespace halora::host
