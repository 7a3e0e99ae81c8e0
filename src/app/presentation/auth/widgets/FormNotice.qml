import QtQuick
import Halora

// The box at the top of a form: red with the service's refusal, or in the primary colour with
// news that asks for nothing to be corrected (`informational`).
Rectangle {
    id: root

    property string text
    property bool informational: false
    readonly property color tone: informational ? Theme.primary : Theme.danger

    implicitHeight: message.implicitHeight + 24
    radius: 8
    color: Qt.rgba(tone.r, tone.g, tone.b, 0.1)
    border.width: 1
    border.color: Qt.rgba(tone.r, tone.g, tone.b, 0.4)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    AppIcon {
        id: icon
        x: 12
        y: 12
        visible: root.informational
        name: "info"
        size: 18
        color: root.tone
    }
    Text {
        textFormat: Text.PlainText
        id: message
        x: icon.visible ? icon.x + icon.width + 8 : 12
        y: 12
        width: parent.width - x - 12
        text: root.text
        wrapMode: Text.WordWrap
        color: root.informational ? Theme.textPrimary : Theme.danger
        font: Theme.caption.regular
    }
}
