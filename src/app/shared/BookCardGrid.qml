import QtQuick
import Halora

// A non-scrolling grid of book cards, sized to its rows; until its cards are loaded it shows
// `placeholderCount` placeholder cards instead. Each cell keeps the gap at its right, so give the
// grid the content width plus one gap.
GridView {
    id: grid

    property int columns: 2
    property BookCardModel cards: null
    property int placeholderCount: 0
    readonly property bool placeholders: !cards || !cards.loaded
    // Whether taking a book off the wishlist asks first.
    property bool confirmRemoval: false
    readonly property int gap: 16

    interactive: false
    height: contentHeight
    cellWidth: width / Math.max(1, columns)
    cellHeight: 262 + gap
    model: placeholders ? placeholderCount : cards

    delegate: Item {
        id: cell
        // A card's roles, or nothing on a placeholder.
        required property var model
        readonly property bool placeholder: (GridView.view as BookCardGrid).placeholders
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
            coverId: cell.model.sampul ?? ""
            title: cell.model.judul ?? ""
            author: cell.model.penulis ?? ""
            price: cell.model.harga ?? ""
            freeCopies: cell.model.siap ?? ""
            discount: cell.model.promo ?? false
            wishlistBook: cell.placeholder ? null : cell.model.entry
            confirmRemoval: (cell.GridView.view as BookCardGrid).confirmRemoval
            onTapped: Router.push(Routes.book, {entry: cell.model.entry})
        }
    }
}
