import QtQuick
import Halora

// A category's initials on the soft badge shape.
Item {
    id: root

    property string name
    property bool selected: false

    implicitWidth: 56
    implicitHeight: 56

    TintedImage {
        anchors.fill: parent
        asset: "icons/category-bg.svg"
        tint: Theme.primary
        opacity: root.selected ? 0.75 : 0.25
    }
    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: Utils.inisial(root.name)
        color: Theme.primary
        font: Theme.body.bold
    }
}
