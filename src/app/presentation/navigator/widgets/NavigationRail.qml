import QtQuick
import Halora

// The side rail of the medium and expanded layouts. Extended, it shows the product logo and
// labels beside the icons.
Rectangle {
    id: root

    property TabController controller
    property bool extended: false

    objectName: "navigationRail"
    width: extended ? 220 : 80
    color: Theme.surface

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top

        Item {
            width: parent.width
            height: root.extended ? 16 + 36 + 24 : 16

            Image {
                objectName: "railLogo"
                visible: root.extended
                x: 8
                y: 16
                height: 36
                width: parent.width - 16
                fillMode: Image.PreserveAspectFit
                horizontalAlignment: Image.AlignLeft
                source: Theme.productLogo
                mipmap: true
            }
        }

        Repeater {
            model: NavigationDestinations.items

            Item {
                id: item

                required property int index
                required property var modelData
                readonly property bool selected: root.controller && root.controller.index === index
                readonly property color tint: selected ? Theme.primary : Theme.textMuted

                width: root.width
                height: root.extended ? 56 : 72

                Rectangle {
                    id: indicator
                    visible: item.selected
                    color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
                    radius: height / 2
                    x: root.extended ? 12 : (parent.width - width) / 2
                    y: root.extended ? (parent.height - height) / 2 : 8
                    width: root.extended ? parent.width - 24 : 56
                    height: root.extended ? 48 : 32
                }

                AppIcon {
                    id: icon
                    name: item.modelData.icon
                    color: item.tint
                    x: root.extended ? 28 : (parent.width - width) / 2
                    y: root.extended ? (parent.height - height) / 2 : 12
                }

                Text {
                    text: item.modelData.label
                    color: item.tint
                    font.family: Theme.fontFamily
                    font.pixelSize: root.extended ? 14 : 12
                    font.weight: item.selected ? Font.DemiBold : Font.Normal
                    x: root.extended ? icon.x + icon.width + 16 : (parent.width - width) / 2
                    y: root.extended ? (parent.height - height) / 2 : indicator.y + indicator.height + 4
                }

                TapHandler {
                    onTapped: root.controller.jumpTo(item.index)
                }
            }
        }
    }
}
