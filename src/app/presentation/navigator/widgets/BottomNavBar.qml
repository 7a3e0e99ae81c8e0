import QtQuick
import Halora

// The bottom bar of the compact layout.
Rectangle {
    id: root

    required property TabController controller

    objectName: "bottomNavBar"
    height: 56
    color: Theme.surface

    Rectangle {
        anchors.top: parent.top
        width: parent.width
        height: 1
        color: Theme.border
    }

    Row {
        anchors.fill: parent
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Navigasi"

        NavigationDestination { index: 0; controller: root.controller; width: root.width / 4; height: root.height }
        NavigationDestination { index: 1; controller: root.controller; width: root.width / 4; height: root.height }
        NavigationDestination { index: 2; controller: root.controller; width: root.width / 4; height: root.height }
        NavigationDestination { index: 3; controller: root.controller; width: root.width / 4; height: root.height }
    }
}
