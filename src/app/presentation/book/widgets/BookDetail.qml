import QtQuick
import Halora

// The title with its year, the author and the synopsis that folds to eight lines.
Column {
    id: root

    property BookController controller
    property bool expanded: false

    spacing: 10

    Item {
        width: parent.width
        height: Math.max(title.height, year.height)
        Text {
            id: title
            objectName: "judulBuku"
            width: parent.width - year.width - 12
            wrapMode: Text.WordWrap
            text: root.controller ? root.controller.judul : "-"
            color: Theme.textPrimary
            font: Theme.display.bold
        }
        Text {
            id: year
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 6
            text: root.controller ? root.controller.tahunTerbit : "-"
            color: Theme.textSecondary
            font: Theme.body.regular
        }
    }
    Text {
        width: parent.width
        maximumLineCount: 3
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        text: root.controller ? root.controller.penulis : "-"
        color: Theme.textSecondary
        font: Theme.body.regular
    }
    Text {
        id: synopsis
        width: parent.width
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignJustify
        maximumLineCount: root.expanded ? 10000 : 8
        elide: Text.ElideRight
        text: root.controller ? root.controller.sinopsis : "-"
        color: Theme.textPrimary
        font: Theme.body.regular
        lineHeight: 1.3
    }
    Text {
        visible: synopsis.truncated || root.expanded
        text: root.expanded ? " Lihat Lebih Sedikit" : "… Lihat Selengkapnya"
        color: Theme.primary
        font: Theme.body.semiBold
        TapHandler {
            onTapped: root.expanded = !root.expanded
        }
    }
}
