import QtQuick
import Halora

// The side rail of the medium and expanded layouts. Extended, it shows the product logo and
// labels beside the icons.
Rectangle {
    id: root

    required property TabController controller
    property bool extended: false
    readonly property string placement: extended ? "extendedRail" : "rail"

    objectName: "navigationRail"
    width: extended ? 220 : 80
    color: Theme.surface

    Column {
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        Accessible.role: Accessible.PageTabList
        Accessible.name: "Navigasi"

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
                Accessible.role: Accessible.Graphic
                Accessible.name: "Halora"
            }
        }

        NavigationDestination { index: 0; controller: root.controller; placement: root.placement; width: root.width }
        NavigationDestination { index: 1; controller: root.controller; placement: root.placement; width: root.width }
        NavigationDestination { index: 2; controller: root.controller; placement: root.placement; width: root.width }
        NavigationDestination { index: 3; controller: root.controller; placement: root.placement; width: root.width }
    }
}
