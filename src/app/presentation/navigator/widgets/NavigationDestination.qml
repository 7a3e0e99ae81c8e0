import QtQuick
import Halora

// One tab of the shell, in the bottom bar or the rail. Tab reaches it, Enter or Space opens it, and
// a screen reader hears a tab that is selected while its screen shows.
ControlItem {
    id: root

    required property int index
    required property TabController controller
    // "bar", "rail" or "extendedRail".
    property string placement: "bar"

    readonly property var destination: NavigationDestinations.items[index]
    readonly property bool selected: controller.index === index
    readonly property color tint: selected ? Theme.primary : Theme.textMuted
    readonly property bool extended: placement === "extendedRail"

    objectName: "destination" + index
    activeFocusOnTab: true
    Accessible.role: Accessible.PageTab
    Accessible.name: destination.label
    Accessible.selectable: true
    Accessible.selected: selected
    Accessible.onPressAction: open()
    Keys.onReturnPressed: open()
    Keys.onEnterPressed: open()
    Keys.onSpacePressed: open()

    function open() {
        controller.jumpTo(index)
    }
    implicitHeight: placement === "bar" ? 56 : (extended ? 56 : 72)

    Rectangle {
        id: indicator
        visible: root.selected && root.placement !== "bar"
        color: Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.14)
        radius: height / 2
        x: root.extended ? 12 : (root.width - width) / 2
        y: root.extended ? (root.height - height) / 2 : 8
        width: root.extended ? root.width - 24 : 56
        height: root.extended ? 48 : 32
    }

    AppIcon {
        id: icon
        name: root.destination.icon
        color: root.tint
        size: root.placement === "bar" ? 26 : 24
        x: root.extended ? 28 : (root.width - width) / 2
        y: root.extended ? (root.height - height) / 2 : (root.placement === "bar" ? 7 : 12)
    }

    Text {
        textFormat: Text.PlainText
        text: root.destination.label
        color: root.tint
        font.family: Theme.fontFamily
        font.pixelSize: root.placement === "bar" ? Theme.small.pixelSize
                                                 : (root.extended ? Theme.body.pixelSize : Theme.caption.pixelSize)
        font.weight: root.selected ? Font.DemiBold : Font.Normal
        x: root.extended ? icon.x + icon.width + 16 : (root.width - width) / 2
        y: root.extended ? (root.height - height) / 2
                         : (root.placement === "bar" ? icon.y + icon.height + 2
                                                     : indicator.y + indicator.height + 4)
    }

    FocusRing {
        gap: -4
        radius: 12
    }

    TapHandler {
        onTapped: root.open()
    }
}
