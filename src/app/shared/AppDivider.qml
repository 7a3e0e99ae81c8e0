import QtQuick
import Halora

// A horizontal rule in the border colour.
Rectangle {
    property real dividerHeight: 1
    implicitHeight: dividerHeight
    implicitWidth: 100
    color: Theme.border
}
