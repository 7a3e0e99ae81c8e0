import QtQuick
import Halora

// The placeholder of a book card while a list loads.
Item {
    implicitWidth: 140
    implicitHeight: 175

    Rectangle {
        x: 2
        y: 2
        width: parent.width + 2
        height: parent.height + 2
        radius: 10
        color: Theme.textSecondary
        opacity: 0.1
    }
    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.border
    }
}
