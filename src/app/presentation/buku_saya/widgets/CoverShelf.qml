import QtQuick
import Halora

// A titled row of covers with their titles; a cover opens the book's screen.
Column {
    id: root

    property string title
    property BookTileModel tiles: null
    readonly property int count: tiles ? tiles.count : 0
    // A route that shows the whole list, offered as "Lihat Semua" beside the title.
    property string moreRoute
    // Said in place of the covers when the shelf is empty.
    property string emptyText: "Belum ada buku"

    spacing: 10

    ShelfHeading {
        width: parent.width
        title: root.title
        moreRoute: root.moreRoute
    }
    Text {
        textFormat: Text.PlainText
        width: parent.width
        visible: root.count === 0
        wrapMode: Text.WordWrap
        text: root.emptyText
        color: Theme.textSecondary
        font: Theme.caption.regular
        Accessible.role: Accessible.StaticText
        Accessible.name: root.title + ": " + text
    }
    ListView {
        objectName: root.objectName.length > 0 ? root.objectName + "Daftar" : ""
        visible: root.count > 0
        width: parent.width
        height: 132 + 40
        orientation: ListView.Horizontal
        spacing: 12
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.tiles
        Accessible.role: Accessible.List
        Accessible.name: root.title
        delegate: Column {
            id: cell
            required property string sampul
            required property string judul
            required property string holdingId
            width: 92
            spacing: 6
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: cell.judul
            Accessible.onPressAction: cell.open()
            Keys.onReturnPressed: cell.open()
            Keys.onEnterPressed: cell.open()
            Keys.onSpacePressed: cell.open()
            function open() {
                if (cell.holdingId.length > 0)
                    Router.push(Routes.book, {holdingId: cell.holdingId})
            }
            CoverImage {
                width: 92
                height: 132
                radius: 8
                coverId: cell.sampul
                FocusRing {
                    target: cell
                }
                TapHandler {
                    onTapped: cell.open()
                }
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: cell.judul
                maximumLineCount: 2
                wrapMode: Text.Wrap
                elide: Text.ElideRight
                color: Theme.textPrimary
                font: Theme.small.medium
            }
        }
    }
}
