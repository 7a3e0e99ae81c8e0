import QtQuick
import Halora

// Stands in for a screen whose feature is still being built: a plain page titled with its
// route.
AppPage {
    id: page

    header: Rectangle {
        height: Theme.appBarHeight
        color: Theme.surface

        AppIcon {
            id: backIcon
            visible: Router.depth > 1
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "back"
            color: Theme.textPrimary

            TapHandler { onTapped: Router.back() }
        }

        Text {
            anchors.left: backIcon.visible ? backIcon.right : parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: page.routeName
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: 18
            font.bold: true
        }
    }

    Text {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.Wrap
        text: page.routeName
        color: Theme.textMuted
        font.family: Theme.fontFamily
        font.pixelSize: 14
    }
}
