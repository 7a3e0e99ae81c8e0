import QtQuick
import Halora

// One choice of the options sheet: a radio mark, the title, its subtitle and a note.
Rectangle {
    id: root

    property string title
    property string subtitle
    property string note
    property bool selected: false
    property bool choosable: true

    signal chosen

    // The names come from the service: shown as they are, never read as markup.
    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    implicitHeight: 52
    radius: 26
    color: Theme.surface
    border.width: selected ? 2 : 1
    border.color: selected ? Theme.primary : Theme.border
    opacity: choosable ? 1 : 0.5

    Rectangle {
        id: radio
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: root.selected ? Theme.primary : Theme.textMuted
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            color: Theme.primary
            visible: root.selected
        }
    }
    Text {
        anchors.left: radio.right
        anchors.leftMargin: 12
        anchors.right: noteText.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        elide: Text.ElideRight
        textFormat: Text.StyledText
        text: "<b>" + root.escaped(root.title) + "</b> " + root.escaped(root.subtitle)
        color: Theme.textPrimary
        font: Theme.body.regular
    }
    Text {
        id: noteText
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.note
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font: Theme.caption.regular
    }
    TapHandler {
        enabled: root.choosable
        onTapped: root.chosen()
    }
}
