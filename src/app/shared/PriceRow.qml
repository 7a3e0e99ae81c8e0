import QtQuick
import Halora

// "Pinjam gratis: N copy", the coin and the price.
Row {
    id: root

    property string freeCopies
    property string price

    spacing: 0

    Text {
        textFormat: Text.PlainText
        text: "Pinjam gratis: " + root.freeCopies + " copy"
        color: Theme.textSecondary
        font: Theme.small.regular
        anchors.verticalCenter: parent.verticalCenter
    }
    Item { width: 8; height: 1 }
    TintedImage {
        anchors.verticalCenter: parent.verticalCenter
        width: 12
        height: 12
        asset: "icons/coin.svg"
        tint: Theme.primary
    }
    Text {
        textFormat: Text.PlainText
        text: " " + Utils.teksHarga(root.price)
        color: Theme.primary
        font: Theme.small.bold
        anchors.verticalCenter: parent.verticalCenter
    }
}
