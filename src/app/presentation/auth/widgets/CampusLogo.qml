import QtQuick
import Halora

// A campus logo in a white circle; the product logo while there is none or it fails to load.
Rectangle {
    id: root

    property string source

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
