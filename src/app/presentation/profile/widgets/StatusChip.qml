import QtQuick
import Halora

// A small rounded label in a tint.
Rectangle {
    id: root

    property string text
    property color tint: Theme.primary

    implicitWidth: label.implicitWidth + 20
    implicitHeight: 26
    radius: 13
    color: Qt.rgba(tint.r, tint.g, tint.b, 0.14)
    Accessible.role: Accessible.StaticText
    Accessible.name: text

    Text {
        textFormat: Text.PlainText
        id: label
        anchors.centerIn: parent
        text: root.text
        color: root.tint
        font: Theme.caption.semiBold
    }
}
