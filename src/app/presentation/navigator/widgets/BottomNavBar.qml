import QtQuick
import Halora

// The bottom bar of the compact layout.
Rectangle {
    id: root

    property TabController controller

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

        Repeater {
            model: NavigationDestinations.items

            Item {
                id: item

                required property int index
                required property var modelData
                readonly property bool selected: root.controller && root.controller.index === index
                readonly property color tint: selected ? Theme.primary : Theme.textMuted

                width: root.width / 4
                height: root.height

                Column {
                    anchors.centerIn: parent
                    spacing: 1
                    AppIcon {
                        anchors.horizontalCenter: parent.horizontalCenter
                        name: item.modelData.icon
                        size: 26
                        color: item.tint
                    }
                    Text {
                        anchors.horizontalCenter: parent.horizontalCenter
                        text: item.modelData.label
                        color: item.tint
                        font.family: Theme.fontFamily
                        font.pixelSize: 11
                        font.weight: item.selected ? Font.DemiBold : Font.Normal
                    }
                }

                TapHandler {
                    onTapped: root.controller.jumpTo(item.index)
                }
            }
        }
    }
}
