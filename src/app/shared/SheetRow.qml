import QtQuick
import Halora

// A tappable row of a bottom sheet: an icon and a label.
ControlItem {
    id: root

    property string icon
    property string text
    property color tint: Theme.textPrimary

    signal chosen

    implicitHeight: visible ? 48 : 0
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: chosen()
    Keys.onReturnPressed: chosen()
    Keys.onEnterPressed: chosen()
    Keys.onSpacePressed: chosen()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.textPrimary
        opacity: tap.pressed ? 0.06 : 0
    }
    AppIcon {
        id: glyph
        anchors.left: parent.left
        anchors.leftMargin: 4
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: 22
        color: root.tint
    }
    Text {
        textFormat: Text.PlainText
        anchors.left: glyph.right
        anchors.leftMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        text: root.text
        color: root.tint
        font: Theme.body.regular
    }
    FocusRing {
        gap: 1
    }
    TapHandler {
        id: tap
        onTapped: root.chosen()
    }
}
