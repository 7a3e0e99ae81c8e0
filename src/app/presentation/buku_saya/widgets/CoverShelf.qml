import QtQuick
import Halora

// A titled row of cover tiles; a local cover file first, the network cover otherwise.
Column {
    id: root

    property string title
    property BookTileModel tiles: null
    readonly property int count: tiles ? tiles.count : 0
    // A route that shows the whole list, offered as "Lihat Semua" beside the title.
    property string moreRoute

    spacing: 10

    Item {
        width: parent.width
        height: heading.implicitHeight
        Text {
            textFormat: Text.PlainText
            id: heading
            text: root.title
            color: Theme.textPrimary
            font: Theme.heading.bold
        }
        Text {
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            visible: root.moreRoute.length > 0
            text: "Lihat Semua"
            color: Theme.primary
            font: Theme.caption.semiBold
            TapHandler {
                onTapped: Router.push(root.moreRoute)
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        visible: root.count === 0
        text: "Belum ada buku"
        color: Theme.textSecondary
        font: Theme.caption.regular
    }
    ListView {
        objectName: root.objectName.length > 0 ? root.objectName + "Daftar" : ""
        visible: root.count > 0
        width: parent.width
        height: 132
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.tiles
        delegate: Rectangle {
            id: cell
            required property string sampul
            required property string lokal
            required property string route
            required property var arguments
            width: 92
            height: 132
            radius: 8
            color: Theme.surfaceMuted
            clip: true
            AppIcon {
                anchors.centerIn: parent
                visible: local.status !== Image.Ready && remote.status !== Image.Ready
                name: "collection"
                color: Theme.textMuted
            }
            Image {
                id: local
                anchors.fill: parent
                source: cell.lokal
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            Image {
                id: remote
                anchors.fill: parent
                visible: local.status !== Image.Ready
                source: local.status === Image.Ready ? "" : Utils.publicAsset(cell.sampul)
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
            }
            TapHandler {
                enabled: cell.route.length > 0
                onTapped: Router.push(cell.route, cell.arguments)
            }
        }
    }
}
