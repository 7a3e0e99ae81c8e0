import QtQuick
import Halora

// The top bar of the tabs: the campus logo on the left (the product logo while there is none or
// it cannot be loaded), and the product logo on the right unless the rail already shows it.
Rectangle {
    id: root

    // The active campus's logo asset id, when known.
    property string logoId
    property bool expanded: WindowSize.of(Window.width, Window.height) === WindowSize.Expanded

    implicitHeight: 64
    color: Theme.background

    Image {
        id: campusLogo
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        height: 32
        width: Math.min(implicitWidth * height / Math.max(1, implicitHeight), root.width / 2)
        visible: root.logoId.length > 0 && status === Image.Ready
        source: Utils.publicAsset(root.logoId)
        fillMode: Image.PreserveAspectFit
        horizontalAlignment: Image.AlignLeft
        Accessible.role: Accessible.Graphic
        Accessible.name: "Logo " + App.session.campusName
    }
    Image {
        anchors.left: parent.left
        anchors.leftMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        height: 28
        visible: !campusLogo.visible
        source: Theme.productLogo
        fillMode: Image.PreserveAspectFit
        sourceSize.height: 56
        Accessible.role: Accessible.Graphic
        Accessible.name: "Halora"
    }
    Image {
        anchors.right: parent.right
        anchors.rightMargin: 20
        anchors.verticalCenter: parent.verticalCenter
        height: 16
        visible: !root.expanded
        opacity: 0.85
        source: Theme.productLogo
        // The same logo again, only drawn.
        Accessible.ignored: true
        fillMode: Image.PreserveAspectFit
        sourceSize.height: 32
    }
}
