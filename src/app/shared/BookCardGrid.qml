import QtQuick
import Halora

// A non-scrolling grid of book cards (maps from bookCardData), sized to its rows; a number
// as the model shows that many placeholder cards instead. Each cell keeps the gap at its right,
// so give the grid the content width plus one gap.
GridView {
    id: grid

    property int columns: 2
    property var cards: []
    // Whether taking a book off the wishlist asks first.
    property bool confirmRemoval: false
    readonly property int gap: 16

    interactive: false
    height: contentHeight
    cellWidth: width / Math.max(1, columns)
    cellHeight: 262 + gap
    model: cards

    delegate: Item {
        id: cell
        required property var modelData
        readonly property bool placeholder: typeof modelData === "number"
        width: (GridView.view as BookCardGrid).cellWidth
        height: (GridView.view as BookCardGrid).cellHeight

        BookCardSkeleton {
            visible: cell.placeholder
            width: cell.width - (cell.GridView.view as BookCardGrid).gap
            height: cell.height - (cell.GridView.view as BookCardGrid).gap
        }
        BookCard {
            visible: !cell.placeholder
            width: cell.width - (cell.GridView.view as BookCardGrid).gap
            height: cell.height - (cell.GridView.view as BookCardGrid).gap
            coverId: cell.modelData.sampul ?? ""
            title: cell.modelData.judul ?? ""
            author: cell.modelData.penulis ?? ""
            price: cell.modelData.harga ?? ""
            freeCopies: cell.modelData.siap ?? ""
            discount: cell.modelData.promo ?? false
            wishlistBook: cell.placeholder ? null : cell.modelData.entry
            confirmRemoval: (cell.GridView.view as BookCardGrid).confirmRemoval
            onTapped: Router.push(Routes.book, {entry: cell.modelData.entry})
        }
    }
}
