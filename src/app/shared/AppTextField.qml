import QtQuick
import QtQuick.Controls.Basic
import Halora

// The filled text field with a floating label, an error line and an optional trailing item.
Item {
    id: root

    property int type: TextFieldType.Normal
    property alias text: input.text
    property string label
    property bool error: false
    property string errorText
    property bool obscure: false
    property bool fieldEnabled: true
    property alias inputFocus: input.activeFocus
    property alias input: input
    property Component trailing: null
    // A unit shown after the text ("token"), never under it.
    property string suffix
    // The trailing item once it is made, for its owner to hand it what it shows.
    readonly property Item trailingItem: trailingHolder.item as Item
    property int inputMethodHints: Qt.ImhNone

    signal edited(string text)
    signal submitted
    signal tappedOutside

    implicitHeight: box.height + (errorLine.visible ? errorLine.height + 4 : 0)
    implicitWidth: 280

    function forceFocus() {
        input.forceActiveFocus()
    }

    Rectangle {
        id: box
        width: parent.width
        height: 56
        radius: root.type === TextFieldType.Rounded ? 99 : 8
        color: Theme.surface
        border.width: input.activeFocus ? 2 : 1
        border.color: root.error ? Theme.danger : (input.activeFocus ? Theme.primary : Theme.border)
        opacity: root.fieldEnabled ? 1 : 0.6

        Text {
            textFormat: Text.PlainText
            id: labelText
            x: 14
            text: root.label
            font.family: Theme.fontFamily
            readonly property bool floating: input.activeFocus || input.text.length > 0
            y: floating ? 6 : (box.height - height) / 2
            font.pixelSize: floating ? Theme.small.pixelSize : Theme.body.pixelSize
            color: root.error ? Theme.danger : (floating && input.activeFocus ? Theme.primary : Theme.textMuted)
            Behavior on y { NumberAnimation { duration: 120 } }
            Behavior on font.pixelSize { NumberAnimation { duration: 120 } }
        }

        TextInput {
            id: input
            anchors.left: parent.left
            anchors.right: suffixText.visible ? suffixText.left : trailingHolder.left
            anchors.leftMargin: 14
            anchors.rightMargin: 8
            y: 24
            height: 24
            clip: true
            enabled: root.fieldEnabled
            color: Theme.textPrimary
            selectionColor: Theme.primary
            selectedTextColor: Theme.primaryContent
            font: Theme.body.regular
            echoMode: root.obscure ? TextInput.Password : TextInput.Normal
            passwordCharacter: "•"
            inputMethodHints: root.inputMethodHints | (root.obscure ? Qt.ImhSensitiveData | Qt.ImhNoPredictiveText : Qt.ImhNone)
            selectByMouse: true
            activeFocusOnTab: root.fieldEnabled
            onTextEdited: root.edited(text)
            onAccepted: root.submitted()
            Accessible.name: root.label
            // The error line is read with the field it belongs to.
            Accessible.description: root.error ? root.errorText : ""
        }

        Text {
            textFormat: Text.PlainText
            id: suffixText
            anchors.right: trailingHolder.left
            anchors.rightMargin: 14
            anchors.baseline: input.baseline
            visible: root.suffix.length > 0
            text: root.suffix
            color: Theme.textMuted
            font: Theme.body.regular
            Accessible.ignored: true
        }

        Loader {
            id: trailingHolder
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            width: root.trailing ? Math.max(50, implicitWidth) : 0
            height: parent.height
            sourceComponent: root.trailing
        }

        MouseArea {
            anchors.fill: parent
            anchors.rightMargin: trailingHolder.width
            cursorShape: Qt.IBeamCursor
            acceptedButtons: Qt.LeftButton
            onPressed: mouse => {
                input.forceActiveFocus()
                mouse.accepted = false
            }
        }
    }

    Text {
        textFormat: Text.PlainText
        id: errorLine
        anchors.top: box.bottom
        anchors.topMargin: 4
        x: 14
        width: parent.width - 28
        visible: root.error && root.errorText.length > 0
        text: root.errorText
        Accessible.ignored: true
        wrapMode: Text.WordWrap
        color: Theme.danger
        font: Theme.caption.regular
    }
}
