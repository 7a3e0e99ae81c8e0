pragma ComponentBehavior: Bound

import QtQuick
import Halora

// A titled list of the member's books, one card each, in as many columns as the width holds.
Column {
    id: root

    property string title
    property LoanModel loans: null
    readonly property int count: loans ? loans.count : 0
    // Said in place of the cards when the shelf is empty.
    property string emptyText: "Belum ada buku"

    spacing: 10

    ShelfHeading {
        width: parent.width
        title: root.title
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
    Grid {
        id: grid
        visible: root.count > 0
        width: parent.width
        columns: Math.max(1, Math.floor((width + columnSpacing) / (340 + columnSpacing)))
        columnSpacing: 12
        rowSpacing: 12
        Repeater {
            objectName: root.objectName.length > 0 ? root.objectName + "Daftar" : ""
            model: root.loans
            delegate: LoanCard {
                width: (grid.width - (grid.columns - 1) * grid.columnSpacing) / grid.columns
            }
        }
    }
}
