import QtQuick
import Halora

// A pill button of the filter bar, drawn in the primary colour while what it stands for is set.
Rectangle {
    id: pill

    property string text
    property string icon
    property bool marked: false

    signal activated

    implicitHeight: 36
    implicitWidth: row.implicitWidth + 28
    radius: height / 2
    color: marked ? Theme.primaryStrong : "transparent"
    border.width: activeFocus ? 2 : 1
    border.color: activeFocus ? Theme.primary : (marked ? Theme.primary : Theme.border)
    activeFocusOnTab: true

    Accessible.role: Accessible.Button
    Accessible.name: text
    Accessible.onPressAction: pill.activated()
    Keys.onReturnPressed: pill.activated()
    Keys.onEnterPressed: pill.activated()
    Keys.onSpacePressed: pill.activated()

    Row {
        id: row
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            visible: pill.icon.length > 0
            anchors.verticalCenter: parent.verticalCenter
            name: pill.icon
            size: 16
            color: pill.marked ? Theme.primaryContent : Theme.textPrimary
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: pill.text
            color: pill.marked ? Theme.primaryContent : Theme.textPrimary
            font: Theme.caption.semiBold
        }
    }

    TapHandler {
        onTapped: pill.activated()
    }
}
