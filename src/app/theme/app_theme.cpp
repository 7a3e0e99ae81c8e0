/*
 * Builds the two fixed themes, each setting the dark flag, its seed colour and its AppColors set,
 * and keeps the default font and sizes.
 */
#include "theme/app_theme.h"

#include "theme/theme_controller.h"

namespace halora {

AppTheme AppTheme::light() {
    AppTheme theme;
    theme.dark = false;
    theme.seed = QColor::fromRgba(lightSeed);
    theme.colors = AppColors::light();
    return theme;
}

AppTheme AppTheme::dark_() {
    AppTheme theme;
    theme.dark = true;
    theme.seed = QColor::fromRgba(darkSeed);
    theme.colors = AppColors::dark();
    return theme;
}

}  // namespace halora
