import QtQuick
import Halora

// How much of a book has been read, as a thin bar.
Rectangle {
    id: root

    // From 0 to 1.
    property real value: 0

    implicitHeight: 4
    radius: height / 2
    color: Theme.dark ? Qt.rgba(1, 1, 1, 0.12) : Qt.rgba(0, 0, 0, 0.08)
    Accessible.role: Accessible.ProgressBar
    Accessible.name: Math.round(root.value * 100) + " persen dibaca"

    Rectangle {
        width: parent.width * Math.max(0, Math.min(1, root.value))
        height: parent.height
        radius: parent.radius
        color: root.value >= 1 ? Theme.success : Theme.primary
    }
}
