import QtQuick
import Halora

// The colours of the reader's bars and panels: the theme's, or dark ones at night, so that
// nothing around a darkened page glares.
QtObject {
    property bool night: false

    readonly property color bar: night ? "#161616" : Theme.background
    readonly property color surface: night ? "#1f1f1f" : Theme.surface
    readonly property color surfaceMuted: night ? "#2a2a2a" : Theme.surfaceMuted
    // Around the page.
    readonly property color backdrop: night ? "#121212" : Theme.surfaceMuted
    readonly property color text: night ? "#e6e6e6" : Theme.textPrimary
    readonly property color textSecondary: night ? "#b3b3b3" : Theme.textSecondary
    readonly property color textMuted: night ? "#8a8a8a" : Theme.textMuted
    readonly property color border: night ? "#333333" : Theme.border
    // The light theme's primary is too dark to read on the night bars.
    readonly property color primary: night && !Theme.dark ? Qt.lighter(Theme.primary, 1.5)
                                                          : Theme.primary
}
