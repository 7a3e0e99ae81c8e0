import QtQuick
import Halora

// Keeps content to a readable width on wide windows, centred at the top; on compact windows the
// content takes the whole width.
Item {
    id: root

    property real maxWidth: 900
    default property alias content: holder.data

    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)

    Item {
        id: holder
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.horizontalCenter: parent.horizontalCenter
        width: root.sizeClass === WindowSize.Compact ? root.width
                                                     : Math.min(root.width, root.maxWidth)
    }
}
