import QtQuick
import Halora

// The brand bar of the sign-in screens: the product logo centred, the theme switch at the left.
Item {
    implicitHeight: 64
    implicitWidth: 320

    ThemeToggle {
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
    }
    Image {
        anchors.centerIn: parent
        height: 34
        sourceSize.height: 68
        fillMode: Image.PreserveAspectFit
        source: Theme.productLogo
        Accessible.role: Accessible.Graphic
        Accessible.name: "Halora"
    }
}
