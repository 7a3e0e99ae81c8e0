import QtQuick
import Halora

// A shelf's bold title, with "Lihat Semua" when a screen lists the whole shelf.
Item {
    id: root

    property string title
    property string moreRoute

    implicitHeight: 32

    Text {
        textFormat: Text.PlainText
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        color: Theme.textPrimary
        font: Theme.heading.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    AppButton {
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        visible: root.moreRoute.length > 0
        implicitWidth: 112
        height: 32
        padding: 4
        type: ButtonType.Text
        text: "Lihat Semua"
        Accessible.name: "Lihat Semua " + root.title
        onActivated: Router.push(root.moreRoute)
    }
}
