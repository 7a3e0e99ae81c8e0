import QtQuick
import Halora

// The light/dark switch of the settings list.
ControlItem {
    id: root

    implicitWidth: 52
    implicitHeight: 28
    objectName: "themeToggle"
    activeFocusOnTab: true

    Accessible.role: Accessible.CheckBox
    Accessible.name: "Mode Gelap"
    Accessible.checkable: true
    Accessible.checked: Theme.dark
    Accessible.onPressAction: ThemeController.toggle()
    Accessible.onToggleAction: ThemeController.toggle()
    Keys.onSpacePressed: ThemeController.toggle()
    Keys.onReturnPressed: ThemeController.toggle()
    Keys.onEnterPressed: ThemeController.toggle()

    Rectangle {
        id: track
        anchors.fill: parent
        radius: height / 2
        color: Theme.dark ? Theme.primaryStrong : Theme.surfaceMuted
        Behavior on color { ColorAnimation { duration: 200 } }
    }

    // A soft shadow under the knob.
    Rectangle {
        width: knob.width + 2
        height: knob.height + 2
        radius: width / 2
        x: knob.x - 1
        y: knob.y
        color: "#26000000"
    }

    Rectangle {
        id: knob
        width: 22
        height: 22
        radius: 11
        color: "white"
        y: 3
        x: Theme.dark ? root.width - width - 3 : 3
        Behavior on x { NumberAnimation { duration: 200; easing.type: Easing.InOutQuad } }

        AppIcon {
            anchors.centerIn: parent
            size: 14
            strokeWidth: 2.2
            name: Theme.dark ? "moon" : "sun"
            color: Theme.dark ? Theme.primaryStrong : Theme.textSecondary
        }
    }

    FocusRing {
        radius: height / 2
    }

    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: ThemeController.toggle()
    }
}
