import QtQuick
import Halora

// The bar of a pushed screen: the way back and the screen's title.
Rectangle {
    id: root

    property string title

    implicitHeight: Theme.appBarHeight
    color: Theme.background

    AppIcon {
        id: back
        objectName: "tombolKembali"
        anchors.left: parent.left
        anchors.leftMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "back"
        color: Theme.textPrimary
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: "Kembali"
        Accessible.onPressAction: Router.back()
        Keys.onReturnPressed: Router.back()
        Keys.onEnterPressed: Router.back()
        Keys.onSpacePressed: Router.back()

        Rectangle {
            anchors.fill: parent
            anchors.margins: -6
            radius: width / 2
            color: "transparent"
            border.color: Theme.primary
            border.width: 2
            visible: back.activeFocus
        }
        TapHandler {
            onTapped: Router.back()
        }
    }

    Text {
        textFormat: Text.PlainText
        anchors.left: back.right
        anchors.leftMargin: 16
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        elide: Text.ElideRight
        color: Theme.textPrimary
        font: Theme.title.semiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
}
