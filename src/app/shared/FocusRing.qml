import QtQuick
import Halora

// The keyboard's focus, drawn around its parent control in the primary colour of either theme,
// while the keyboard is in use.
Rectangle {
    property Item target: parent
    property real gap: 3

    anchors.fill: parent
    anchors.margins: -gap
    radius: 8 + gap
    color: "transparent"
    border.width: 2
    border.color: Theme.primary
    visible: target !== null && target.activeFocus && FocusVisibility.shown
}
