import QtQuick
import Halora

// A campus logo in a white circle; the product logo while there is none or it fails to load. A
// screen reader hears `description` when one is given; without one the logo only decorates (a
// list row already names its campus).
Rectangle {
    id: root

    property string source
    property string description

    Accessible.role: Accessible.Graphic
    Accessible.name: description
    Accessible.ignored: description.length === 0

    implicitWidth: 44
    implicitHeight: 44
    radius: width / 2
    color: "white"
    border.width: 1
    border.color: Theme.border
    clip: true

    // The square inside the circle, so the picture never crosses the round edge.
    Image {
        id: logo
        anchors.centerIn: parent
        width: parent.width / Math.SQRT2
        height: width
        source: root.source
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        visible: status === Image.Ready
    }
    Image {
        anchors.centerIn: parent
        width: parent.width * 0.7
        visible: !logo.visible
        source: AppAssets.url("logo/halora-logo.png")
        fillMode: Image.PreserveAspectFit
        sourceSize.width: 160
    }
}
