/*
 * Reads the user's light-app preference from the registry and switches the dark title bar
 * attribute of whichever window the callback returns when called.
 */
#include "win32/win32_title_bar_theme.h"

#include <dwmapi.h>

namespace halora::host {

Win32TitleBarTheme::Win32TitleBarTheme(std::function<HWND()> window)
    : m_window(std::move(window)) {}

std::optional<bool> Win32TitleBarTheme::appsUseLightTheme() const {
    DWORD value = 0;
    DWORD size = sizeof(value);
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &value, &size);
    // A missing key or value, or one that is not a DWORD, gives no answer rather than a guess.
    if (status != ERROR_SUCCESS)
        return std::nullopt;
    return value != 0;
}

bool Win32TitleBarTheme::setDarkTitleBar(bool dark) {
    const HWND window = m_window();
    const BOOL value = dark ? TRUE : FALSE;
    return window &&
           SUCCEEDED(DwmSetWindowAttribute(window, useImmersiveDarkMode, &value, sizeof(value)));
}

}  // namespace halora::host
