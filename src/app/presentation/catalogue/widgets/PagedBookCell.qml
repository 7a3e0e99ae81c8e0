import QtQuick
import Halora

// One cell of a paged grid: a book card, or its placeholder.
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
    Accessible.role: Accessible.ListItem
    Accessible.name: placeholder ? "" : (cell.model.judul ?? "") + ", " + (cell.model.penulis ?? "")

    BookCardSkeleton {
        visible: cell.placeholder
        width: cell.width - cell.gap
        height: cell.height - cell.gap
    }
    BookCard {
        visible: !cell.placeholder
        width: cell.width - cell.gap
        height: cell.height - cell.gap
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
        visible: cell.GridView.isCurrentItem && cell.GridView.view.activeFocus
        color: "transparent"
        radius: 12
        border.width: 2
        border.color: Theme.primary
    }
}
