import QtQuick
import Halora

// Shows the current tab's screen. A screen is built on its tab's first visit only and then kept
// alive, so a tab never opened makes no service calls.
Item {
    id: root

    property TabController controller
    // One Component per tab, in tab order.
    property list<Component> screens
    // Slides and fades the incoming tab (the compact layout animates tab changes).
    property bool animated: false

    property var visited: []
    readonly property int currentIndex: controller ? controller.index : 0

    function markVisited() {
        if (visited.indexOf(currentIndex) < 0)
            visited = visited.concat([currentIndex])
    }

    onControllerChanged: markVisited()
    onCurrentIndexChanged: markVisited()
    Component.onCompleted: markVisited()

    Repeater {
        model: root.screens.length

        Loader {
            id: tab

            required property int index
            readonly property bool current: index === root.currentIndex

            objectName: "tab" + index
            width: root.width
            height: root.height
            active: root.visited.indexOf(index) >= 0
            visible: current
            sourceComponent: active ? root.screens[index] : null
            // A tab never visited takes no room at all.
            onActiveChanged: if (!active) { width = 0; height = 0 }

            opacity: 1
            x: 0
            onCurrentChanged: if (current && root.animated) enter.restart()

            ParallelAnimation {
                id: enter
                NumberAnimation { target: tab; property: "opacity"; from: 0.4; to: 1; duration: 200; easing.type: Easing.InOutQuad }
                NumberAnimation { target: tab; property: "x"; from: 24; to: 0; duration: 200; easing.type: Easing.InOutQuad }
            }
        }
    }
}
