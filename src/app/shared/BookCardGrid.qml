import QtQuick
import Halora

// A non-scrolling grid of book cards, sized to its rows; until its cards are loaded it shows
// `placeholderCount` placeholder cards instead. Each cell keeps the gap at its right, so give the
// grid the content width plus one gap. Tab stops at one card, the current one, and at its wishlist
// toggle; the arrow keys move among the cards. A screen reader hears the grid as a list of `name`.
GridView {
    id: grid

    property int columns: 2
    property BookCardModel cards: null
    property int placeholderCount: 0
    readonly property bool placeholders: !cards || !cards.loaded
    // Whether taking a book off the wishlist asks first.
    property bool confirmRemoval: false
    readonly property int gap: 16

    Accessible.role: Accessible.List
    Accessible.name: "Daftar buku"
    interactive: false
    height: contentHeight
    cellWidth: width / Math.max(1, columns)
    cellHeight: 262 + gap
    model: placeholders ? placeholderCount : cards
    // A grid filled after it was made has no current card; Tab stops at the first one.
    onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0

    // Moves the current card by the arrow key pressed, and the focus with it.
    function step(key) {
        const across = Math.max(1, columns)
        const delta = key === Qt.Key_Left ? -1 : key === Qt.Key_Right ? 1
                    : key === Qt.Key_Up ? -across : key === Qt.Key_Down ? across : 0
        const next = currentIndex + delta
        if (delta === 0 || next < 0 || next >= count)
            return delta !== 0
        // The focus moves first: the card that has it stays a tab stop until it lets it go.
        const item = itemAtIndex(next)
        if (item)
            item.forceActiveFocus(Qt.TabFocusReason)
        currentIndex = next
        return true
    }

    delegate: Item {
        id: cell
        // A card's roles, or nothing on a placeholder.
        required property var model
        readonly property bool placeholder: (GridView.view as BookCardGrid).placeholders
        width: (GridView.view as BookCardGrid).cellWidth
        height: (GridView.view as BookCardGrid).cellHeight
        // The card takes the focus the grid hands its cell.
        onActiveFocusChanged: if (activeFocus && !cell.placeholder) card.forceActiveFocus(Qt.TabFocusReason)

        BookCardSkeleton {
            visible: cell.placeholder
            width: cell.width - (cell.GridView.view as BookCardGrid).gap
            height: cell.height - (cell.GridView.view as BookCardGrid).gap
        }
        BookCard {
            id: card
            visible: !cell.placeholder
            activeFocusOnTab: cell.GridView.isCurrentItem
            wishlistOnTab: cell.GridView.isCurrentItem
            Keys.onPressed: event => event.accepted = (cell.GridView.view as BookCardGrid).step(event.key)
            width: cell.width - (cell.GridView.view as BookCardGrid).gap
            height: cell.height - (cell.GridView.view as BookCardGrid).gap
            coverId: cell.model.sampul ?? ""
            title: cell.model.judul ?? ""
            author: cell.model.penulis ?? ""
            price: cell.model.harga ?? ""
            freeCopies: cell.model.siap ?? ""
            discount: cell.model.promo ?? false
            wishlistHoldingId: cell.placeholder ? "" : cell.model.holdingId
            confirmRemoval: (cell.GridView.view as BookCardGrid).confirmRemoval
            onTapped: Router.push(Routes.book, {holdingId: cell.model.holdingId})
        }
    }
}
