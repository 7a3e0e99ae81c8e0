import QtQuick
import Halora

// The horizontal book row of search results and shelves.
Item {
    id: root

    property string coverId
    property string title
    property string author
    property string price
    property string freeCopies
    property bool discount: false
    property string note
    property string description

    signal tapped

    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: author.length > 0 ? title + ", " + author : title
    Accessible.onPressAction: tapped()
    Keys.onReturnPressed: tapped()
    Keys.onEnterPressed: tapped()
    Keys.onSpacePressed: tapped()

    implicitHeight: Math.max(120, details.height + 16)
    implicitWidth: 320

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.textPrimary
        opacity: tap.pressed ? 0.08 : 0
    }

    Rectangle {
        id: coverBox
        x: 0
        y: 8
        width: 75
        height: root.height - 16
        radius: 8
        color: Theme.surfaceMuted
        clip: true
        CoverImage {
            anchors.fill: parent
            radius: 8
            coverId: root.coverId
        }
        DiscountRibbon {
            anchors.fill: parent
            visible: root.discount
            label: "     Diskon"
            pixelSize: Theme.small.pixelSize
        }
    }

    Column {
        id: details
        anchors.left: coverBox.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        y: 8
        spacing: 8

        Row {
            width: parent.width
            spacing: 8
            Text {
                textFormat: Text.PlainText
                width: Math.min(implicitWidth, parent.width - (noteText.visible ? noteText.width + 8 : 0))
                text: root.title
                maximumLineCount: 2
                wrapMode: Text.WordWrap
                elide: Text.ElideRight
                color: Theme.textPrimary
                font: Theme.body.bold
            }
            Text {
                textFormat: Text.PlainText
                id: noteText
                visible: root.note.trim().length > 0
                text: root.note
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: root.author
            elide: Text.ElideRight
            color: Theme.textPrimary
            font: Theme.body.light
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            visible: root.description.trim().length > 0
            text: root.description
            maximumLineCount: 4
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            horizontalAlignment: Text.AlignJustify
            lineHeight: 1.4
            color: Theme.textSecondary
            font: Theme.small.regular
        }
        PriceRow {
            freeCopies: root.freeCopies
            price: root.price
        }
    }

    TapHandler {
        id: tap
        onTapped: root.tapped()
    }

    FocusRing {
        gap: 0
    }
}
