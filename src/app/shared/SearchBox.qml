import QtQuick
import Halora

// The pill-shaped search field; its close icon clears the text.
Rectangle {
    id: root

    property alias text: input.text
    property string hint
    property alias input: input

    signal changed(string text)

    implicitHeight: 48
    implicitWidth: 280
    radius: 99
    color: Theme.surfaceMuted

    AppIcon {
        id: icon
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "search"
        size: 20
        color: Theme.textMuted
    }

    TextInput {
        id: input
        anchors.left: icon.right
        anchors.leftMargin: 8
        anchors.right: clear.visible ? clear.left : parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        clip: true
        color: Theme.textPrimary
        font: Theme.body.regular
        selectByMouse: true
        activeFocusOnTab: true
        Accessible.name: root.hint
        Accessible.searchEdit: true
        onTextEdited: root.changed(text)

        Text {
            textFormat: Text.PlainText
            anchors.fill: parent
            visible: input.text.length === 0
            text: root.hint
            color: Theme.textMuted
            font: input.font
            elide: Text.ElideRight
        }
    }

    AppIcon {
        id: clear
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        visible: input.text.length > 0
        name: "close"
        size: 20
        color: Theme.textMuted
        Accessible.role: Accessible.Button
        Accessible.name: "Hapus Teks"
        Accessible.onPressAction: clearText()
        function clearText() {
            input.clear()
            root.changed("")
            input.forceActiveFocus()
        }
        TapHandler {
            onTapped: clear.clearText()
        }
    }
}
