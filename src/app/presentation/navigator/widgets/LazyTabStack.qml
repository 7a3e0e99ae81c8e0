import QtQuick
import Halora

// Shows the current tab's screen. A screen is built on its tab's first visit only and then kept
// alive, so a tab never opened makes no service calls.
Item {
    id: root

    required property TabController controller
    // One Component per tab, in tab order.
    property list<Component> screens
    // Slides and fades the incoming tab (the compact layout animates tab changes).
    property bool animated: false

    readonly property int currentIndex: controller.index
    // The screens built so far, by tab index.
    property var built: ({})

    function show() {
        if (!built[currentIndex] && currentIndex < screens.length) {
            const screen = screens[currentIndex].createObject(root, { objectName: "tab" + currentIndex })
            screen.anchors.fill = root
            built[currentIndex] = screen
        }
        for (const key in built)
            built[key].visible = Number(key) === currentIndex
        if (animated && built[currentIndex])
            enter.restart()
    }

    onCurrentIndexChanged: show()
    Component.onCompleted: show()

    ParallelAnimation {
        id: enter
        NumberAnimation {
            target: root.built[root.currentIndex] ?? null
            property: "opacity"
            from: 0.4
            to: 1
            duration: 200
            easing.type: Easing.InOutQuad
        }
        NumberAnimation {
            target: root.built[root.currentIndex] ?? null
            property: "anchors.leftMargin"
            from: 24
            to: 0
            duration: 200
            easing.type: Easing.InOutQuad
        }
    }
}
