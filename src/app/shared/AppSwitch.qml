import QtQuick
import Halora

// An on/off choice in the app's look: the label on the left, the track on the right, the whole
// row toggling by click, Space or Enter. It shows `checked` and asks for the change with
// `toggled`; the owner of the value sets it, so a reset elsewhere shows here too.
Item {
    id: root

    property string text
    property bool checked: false

    signal toggled(bool on)

    function toggle() {
        root.toggled(!root.checked)
    }

    implicitWidth: 280
    implicitHeight: Math.max(44, label.implicitHeight + 12)
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: root.text
    Accessible.checkable: true
    Accessible.checked: root.checked
    Accessible.onToggleAction: root.toggle()
    Accessible.onPressAction: root.toggle()
    Keys.onSpacePressed: root.toggle()
    Keys.onReturnPressed: root.toggle()
    Keys.onEnterPressed: root.toggle()

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.right: track.left
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        wrapMode: Text.WordWrap
        text: root.text
        color: Theme.textPrimary
        font: Theme.body.regular
    }

    Rectangle {
        id: track
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 44
        height: 24
        radius: height / 2
        color: root.checked ? Theme.primary : Theme.surfaceMuted
        border.width: root.checked ? 0 : 2
        border.color: Theme.textMuted

        Rectangle {
            width: 16
            height: 16
            radius: 8
            anchors.verticalCenter: parent.verticalCenter
            x: root.checked ? parent.width - width - 4 : 4
            color: root.checked ? Theme.primaryContent : Theme.textMuted
            Behavior on x { NumberAnimation { duration: 120 } }
        }
        FocusRing {
            gap: 3
            radius: track.radius + 3
            target: root
        }
    }

    TapHandler {
        onTapped: root.toggle()
    }
}
