#pragma once

#include <optional>

namespace halora::host {

// Where the desktop's app theme comes from and where the title bar's dark mode goes.
class TitleBarTheme {
public:
    virtual ~TitleBarTheme() = default;
    // The "apps use light theme" setting, or nothing when it does not exist.
    virtual std::optional<bool> appsUseLightTheme() const = 0;
    // Asks the window manager for a dark (or light) title bar; false when it refused.
    virtual bool setDarkTitleBar(bool dark) = 0;

    // Follows the setting; without one the title bar keeps the system default.
    void apply() {
        if (const std::optional<bool> light = appsUseLightTheme())
            setDarkTitleBar(!*light);
    }
};

}  // namespace halora::host
