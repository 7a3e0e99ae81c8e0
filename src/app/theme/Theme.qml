pragma Singleton
import QtQuick
import Halora

// The colours and type of the current theme mode. Screens read colours only from here.
QtObject {
    id: theme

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

    // Text styles. A text takes one whole font, for example `font: Theme.body.regular`; the style
    // picks the size and the property the weight (one per weight of the bundled family).
    //   numeral  the large rank figures over covers, scaled per cover
    //   display  the largest titles: the welcome of the sign-in screens, a book's title
    //   title    titles of pages, sheets and dialogs, greetings and the member's name
    //   heading  headings of sections and shelves, the main line of a sheet
    //   body     running text, field input, buttons and list rows
    //   caption  secondary lines: labels beside values, links, chips, card titles, errors
    //   small    the smallest print: prices and notes on cards, floating labels, tab labels
    // QML does not take `font:` together with `font.bold:` and the like, so a text that needs a
    // computed size, letter spacing or capitals binds font.family and font.pixelSize instead,
    // with the size taken from a style (for example Theme.caption.pixelSize).
    component TextStyle: QtObject {
        id: style
        required property string family
        required property int pixelSize
        readonly property font light: Qt.font({ family: style.family, pixelSize: style.pixelSize, weight: Font.Light })
        readonly property font regular: Qt.font({ family: style.family, pixelSize: style.pixelSize, weight: Font.Normal })
        readonly property font medium: Qt.font({ family: style.family, pixelSize: style.pixelSize, weight: Font.Medium })
        readonly property font semiBold: Qt.font({ family: style.family, pixelSize: style.pixelSize, weight: Font.DemiBold })
        readonly property font bold: Qt.font({ family: style.family, pixelSize: style.pixelSize, weight: Font.Bold })
    }
    readonly property TextStyle numeral: TextStyle { family: theme.fontFamily; pixelSize: 54 }
    readonly property TextStyle display: TextStyle { family: theme.fontFamily; pixelSize: 24 }
    readonly property TextStyle title: TextStyle { family: theme.fontFamily; pixelSize: 18 }
    readonly property TextStyle heading: TextStyle { family: theme.fontFamily; pixelSize: 16 }
    readonly property TextStyle body: TextStyle { family: theme.fontFamily; pixelSize: 14 }
    readonly property TextStyle caption: TextStyle { family: theme.fontFamily; pixelSize: 12 }
    readonly property TextStyle small: TextStyle { family: theme.fontFamily; pixelSize: 10 }

    readonly property int appBarHeight: ThemeController.theme.appBarHeight
    readonly property int bottomSheetMaxWidth: ThemeController.theme.bottomSheetMaxWidth

    // The product logo for the current mode.
    readonly property url productLogo: AppAssets.url(dark ? "logo/halora-logo-putih.png"
                                                          : "logo/halora-logo.png")

    // Every colour change animates for this long.
    readonly property int colorAnimationMs: 200
}
