import QtQuick
import Halora

// The vertical book card of lists and sections.
Rectangle {
    id: root

    property string coverId
    property string title
    property string author
    property string price
    property string freeCopies
    property bool discount: false
    // The holding whose wishlist toggle sits beside the author; no toggle when empty.
    property string wishlistHoldingId
    // Whether taking the book off the wishlist asks first.
    property bool confirmRemoval: false
    // Whether Tab stops at the wishlist toggle; a grid keeps only its current card's there.
    property bool wishlistOnTab: true

    signal tapped

    activeFocusOnTab: true
    // The title and the author, as the card shows them; the cover says nothing more.
    Accessible.role: Accessible.Button
    Accessible.name: author.length > 0 ? title + ", " + author : title
    Accessible.onPressAction: tapped()
    Keys.onReturnPressed: tapped()
    Keys.onEnterPressed: tapped()
    Keys.onSpacePressed: tapped()

    width: 140
    implicitHeight: column.height
    radius: 8
    color: Theme.surface
    clip: true

    Column {
        id: column
        width: parent.width

        CoverImage {
            width: parent.width
            height: 160
            coverId: root.coverId
            pictureWidth: 200

            DiscountRibbon {
                anchors.fill: parent
                visible: root.discount
            }
        }

        Column {
            x: 8
            width: parent.width - 16
            topPadding: 8
            bottomPadding: 8
            spacing: 4

            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: root.title
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                color: Theme.textPrimary
                font: Theme.caption.regular
            }
            Row {
                width: parent.width
                Text {
                    textFormat: Text.PlainText
                    width: parent.width - (toggle.visible ? toggle.width : 0)
                    text: root.author
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font: Theme.caption.bold
                }
                WishlistButton {
                    id: toggle
                    objectName: "wishlistToggle"
                    visible: root.wishlistHoldingId.length > 0 && loaded
                    holdingId: root.wishlistHoldingId
                    judul: root.title
                    confirmRemoval: root.confirmRemoval
                    activeFocusOnTab: root.wishlistOnTab
                }
            }
            PriceRow {
                freeCopies: root.freeCopies
                price: root.price
            }
        }
    }

    TapHandler {
        onTapped: root.tapped()
    }

    // Inside the card, which clips what crosses its edge.
    Rectangle {
        anchors.fill: parent
        radius: parent.radius
        color: "transparent"
        border.width: 3
        border.color: Theme.primary
        visible: root.activeFocus && FocusVisibility.shown
    }
}
