pragma Singleton
import QtQuick

// The scroll settings every list and carousel shares. Qt Quick flickables take drags from every
// pointer kind (touch, mouse, trackpad, stylus), so content can be dragged with the mouse on
// the desktop as well as scrolled with the wheel.
QtObject {
    readonly property bool interactive: true
    readonly property int boundsBehavior: Flickable.StopAtBounds
    readonly property real flickDeceleration: 2500
    readonly property real maximumFlickVelocity: 4000
    readonly property int pressDelay: 0
}
