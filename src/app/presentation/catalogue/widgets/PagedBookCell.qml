import QtQuick
import Halora

// One cell of a paged grid: a book card, or its placeholder. The current cell is the grid's Tab
// stop and its wishlist toggle the next one; the others are reached with the arrow keys.
Item {
    id: cell

    // The card's roles, or nothing on a placeholder.
    required property var model
    required property int index
    property bool placeholder: false
    property int gap: 16

    function open() {
        if (!placeholder)
            Router.push(Routes.book, {holdingId: cell.model.holdingId})
    }

    objectName: "hasil" + index
    activeFocusOnTab: cell.GridView.isCurrentItem && !cell.placeholder
    Accessible.role: Accessible.ListItem
    Accessible.name: placeholder ? "" : card.Accessible.name
    Accessible.onPressAction: cell.open()

    BookCardSkeleton {
        visible: cell.placeholder
        width: cell.width - cell.gap
        height: cell.height - cell.gap
    }
    BookCard {
        id: card
        visible: !cell.placeholder
        width: cell.width - cell.gap
        height: cell.height - cell.gap
        activeFocusOnTab: false
        wishlistOnTab: cell.GridView.isCurrentItem
        coverId: cell.placeholder ? "" : cell.model.sampul ?? ""
        title: cell.placeholder ? "" : cell.model.judul ?? ""
        author: cell.placeholder ? "" : cell.model.penulis ?? ""
        price: cell.placeholder ? "" : cell.model.harga ?? ""
        freeCopies: cell.placeholder ? "" : cell.model.siap ?? ""
        discount: cell.placeholder ? false : cell.model.promo ?? false
        wishlistHoldingId: cell.placeholder ? "" : cell.model.holdingId
        onTapped: cell.open()
    }
    Rectangle {
        width: cell.width - cell.gap
        height: cell.height - cell.gap
        visible: cell.activeFocus && FocusVisibility.shown
        color: "transparent"
        radius: 8
        border.width: 3
        border.color: Theme.primary
    }
}
