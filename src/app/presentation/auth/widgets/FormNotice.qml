import QtQuick
import Halora

// The red box at the top of a form with the service's refusal.
Rectangle {
    id: root

    property string text

    implicitHeight: message.implicitHeight + 24
    radius: 8
    color: Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, 0.1)
    border.width: 1
    border.color: Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, 0.4)
    Accessible.role: Accessible.AlertMessage
    Accessible.name: text

    Text {
        textFormat: Text.PlainText
        id: message
        x: 12
        y: 12
        width: parent.width - 24
        text: root.text
        wrapMode: Text.WordWrap
        color: Theme.danger
        font: Theme.caption.regular
    }
}
