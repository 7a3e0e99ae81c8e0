import QtQuick
import Halora

// The bar of a pushed screen: the way back, the screen's title and the screen's own actions
// (icon buttons placed inside the bar, right-aligned). The way back asks the page first, as the
// back key does, so a page that steps back within itself does so from here too.
Rectangle {
    id: root

    property string title
    property bool showBack: true
    default property alias actions: actionRow.data

    function goBack() {
        const page = root.parent as AppPage
        if (page && page.handleBack())
            return
        Router.back()
    }

    implicitHeight: Theme.appBarHeight
    color: Theme.background

    ToolIcon {
        id: back
        objectName: "tombolKembali"
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        visible: root.showBack
        icon: "back"
        tip: "Kembali"
        onActivated: root.goBack()
    }

    Text {
        textFormat: Text.PlainText
        anchors.left: back.visible ? back.right : parent.left
        anchors.leftMargin: back.visible ? 8 : 20
        anchors.right: actionRow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        elide: Text.ElideRight
        color: Theme.textPrimary
        font: Theme.title.semiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    Row {
        id: actionRow
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
    }
}
