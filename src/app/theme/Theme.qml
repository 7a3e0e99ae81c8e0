pragma Singleton
import QtQuick
import Halora

// The colours and type of the current theme mode. Screens read colours only from here.
QtObject {
    readonly property bool dark: ThemeController.isDark
    readonly property color background: ThemeController.colors.background
    readonly property color surface: ThemeController.colors.surface
    readonly property color surfaceMuted: ThemeController.colors.surfaceMuted
    readonly property color textPrimary: ThemeController.colors.textPrimary
    readonly property color textSecondary: ThemeController.colors.textSecondary
    readonly property color textMuted: ThemeController.colors.textMuted
    readonly property color border: ThemeController.colors.border
    readonly property color primary: ThemeController.colors.primary
    readonly property color primaryStrong: ThemeController.colors.primaryStrong
    readonly property color primaryContent: ThemeController.colors.primaryContent
    readonly property color success: ThemeController.colors.success
    readonly property color danger: ThemeController.colors.danger
    readonly property color warning: ThemeController.colors.warning

    readonly property string fontFamily: ThemeController.theme.fontFamily
    readonly property int appBarHeight: ThemeController.theme.appBarHeight
    readonly property int bottomSheetMaxWidth: ThemeController.theme.bottomSheetMaxWidth

    // The product logo for the current mode.
    readonly property url productLogo: AppAssets.url(dark ? "logo/halora-logo-putih.png"
                                                          : "logo/halora-logo.png")

    // Every colour change animates for this long.
    readonly property int colorAnimationMs: 200
}
