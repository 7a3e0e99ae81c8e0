#pragma once

#include <windows.h>

#include <functional>

#include "platform/title_bar_theme.h"

namespace halora::host {

// Reads "AppsUseLightTheme" from the current user's personalisation settings and sets the
// window manager's immersive dark mode attribute of the top-level window.
class Win32TitleBarTheme : public TitleBarTheme {
public:
    // Missing from the MinGW headers.
    static constexpr DWORD useImmersiveDarkMode = 20;

    explicit Win32TitleBarTheme(std::function<HWND()> window);

    std::optional<bool> appsUseLightTheme() const override;
    bool setDarkTitleBar(bool dark) override;

private:
    std::function<HWND()> m_window;
};

}  // namespace halora::host
