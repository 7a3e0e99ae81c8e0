import QtQuick
import Halora

// One row of a paged list: a horizontal book card, or its placeholder. The current row is the
// list's Tab stop; the others are reached with the arrow keys.
Item {
    id: row

    // The card's roles, or nothing on a placeholder.
    required property var model
    required property int index
    property bool placeholder: false
    property bool detailed: false

    signal opened

    function open() {
        if (placeholder)
            return
        row.opened()
        Router.push(Routes.book, {holdingId: row.model.holdingId})
    }

    objectName: "hasil" + index
    height: placeholder ? 120 : card.implicitHeight
    activeFocusOnTab: row.ListView.isCurrentItem && !row.placeholder
    Accessible.role: Accessible.ListItem
    Accessible.name: placeholder ? "" : card.Accessible.name
    Accessible.onPressAction: row.open()

    Row {
        visible: row.placeholder
        spacing: 12
        y: 8
        BookCardSkeleton {
            width: 75
            height: 104
        }
        Column {
            spacing: 10
            Repeater {
                model: 3
                Rectangle {
                    required property int index
                    width: [180, 120, 80][index]
                    height: 25
                    radius: 8
                    color: Theme.surfaceMuted
                }
            }
        }
    }
    BookCardHorz {
        id: card
        visible: !row.placeholder
        width: row.width
        activeFocusOnTab: false
        coverId: row.placeholder ? "" : row.model.sampul ?? ""
        title: row.placeholder ? "" : row.model.judul ?? ""
        author: row.placeholder ? "" : row.model.penulis ?? ""
        price: row.placeholder ? "" : row.model.harga ?? ""
        freeCopies: row.placeholder ? "" : row.model.siap ?? ""
        discount: row.placeholder ? false : row.model.promo ?? false
        note: row.detailed && !row.placeholder ? row.model.tahun ?? "" : ""
        description: row.detailed && !row.placeholder ? row.model.sinopsis ?? "" : ""
        onTapped: row.open()
    }
    Rectangle {
        anchors.fill: parent
        visible: row.activeFocus && FocusVisibility.shown
        color: "transparent"
        radius: 8
        border.width: 2
        border.color: Theme.primary
    }
}
