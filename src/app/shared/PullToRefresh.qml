import QtQuick
import QtQuick.Controls.Basic
import Halora

// The refresh feedback of a scrolling list: pulling the list down past its top shows an arrow
// that turns as the pull grows; letting go beyond the threshold refreshes and shows a spinner
// until the refresh is done (at least briefly, so the member sees it happened). F5 refreshes
// too, since a mouse cannot pull a list.
Item {
    id: root

    required property Flickable flickable
    // True while the page's data is still on its way after a refresh.
    property bool loading: false
    readonly property real threshold: 80
    readonly property real pull: flickable ? Math.max(0, -flickable.verticalOvershoot) : 0
    readonly property bool busy: minimumShow.running || (started && loading)
    property bool started: false

    signal refresh

    function trigger() {
        started = true
        minimumShow.restart()
        refresh()
    }

    // Placed by coordinates: it may sit in a layer over the flickable rather than beside it.
    x: flickable ? flickable.x + (flickable.width - width) / 2 : 0
    y: flickable ? flickable.y + Math.min(pull, threshold) / 2 + 4 : 0
    width: 36
    height: 36
    z: 10
    visible: pull > 4 || busy

    onLoadingChanged: if (!loading && !minimumShow.running) started = false

    Timer {
        id: minimumShow
        interval: 600
        onTriggered: if (!root.loading) root.started = false
    }

    Connections {
        target: root.flickable
        function onDragEnded() {
            if (root.pull >= root.threshold && !root.busy)
                root.trigger()
        }
    }

    Shortcut {
        sequence: "F5"
        enabled: root.flickable !== null && root.flickable.visible
        onActivated: if (!root.busy) root.trigger()
    }

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.surface
        border.width: 1
        border.color: Theme.border

        AppIcon {
            anchors.centerIn: parent
            visible: !root.busy
            name: "refresh"
            size: 20
            color: Theme.primary
            rotation: Math.min(root.pull, root.threshold) / root.threshold * 270
            opacity: root.pull >= root.threshold ? 1 : 0.6
        }
        BusyIndicator {
            anchors.centerIn: parent
            width: 28
            height: 28
            visible: root.busy
            running: root.busy
        }
    }
}
