import QtQuick
import Halora

// The title with its year, the author and the synopsis that folds to eight lines.
Column {
    id: root

    required property BookController controller
    property bool expanded: false

    spacing: 10

    Item {
        width: parent.width
        height: Math.max(title.height, year.height)
        Text {
            textFormat: Text.PlainText
            id: title
            objectName: "judulBuku"
            width: parent.width - year.width - 12
            wrapMode: Text.WordWrap
            text: root.controller.judul
            color: Theme.textPrimary
            font: Theme.display.bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            textFormat: Text.PlainText
            id: year
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.topMargin: 6
            text: root.controller.tahunTerbit
            color: Theme.textSecondary
            font: Theme.body.regular
            Accessible.role: Accessible.StaticText
            Accessible.name: "Tahun terbit " + text
        }
    }
    Text {
        textFormat: Text.PlainText
        width: parent.width
        maximumLineCount: 3
        wrapMode: Text.WordWrap
        elide: Text.ElideRight
        text: root.controller.penulis
        color: Theme.textSecondary
        font: Theme.body.regular
        Accessible.role: Accessible.StaticText
        Accessible.name: "Penulis " + text
    }
    Text {
        textFormat: Text.PlainText
        id: synopsis
        width: parent.width
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignJustify
        maximumLineCount: root.expanded ? 10000 : 8
        elide: Text.ElideRight
        text: root.controller.sinopsis
        color: Theme.textPrimary
        font: Theme.body.regular
        lineHeight: 1.3
        // The whole synopsis, folded or not: the reader's own keys move through it.
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    ControlItem {
        id: more
        visible: synopsis.truncated || root.expanded
        width: moreText.implicitWidth
        height: moreText.implicitHeight
        activeFocusOnTab: true
        expandable: true
        expanded: root.expanded
        Accessible.role: Accessible.Button
        Accessible.name: root.expanded ? "Lihat Lebih Sedikit" : "Lihat Selengkapnya"
        Accessible.onPressAction: root.expanded = !root.expanded
        Keys.onReturnPressed: root.expanded = !root.expanded
        Keys.onEnterPressed: root.expanded = !root.expanded
        Keys.onSpacePressed: root.expanded = !root.expanded
        Text {
            textFormat: Text.PlainText
            id: moreText
            text: root.expanded ? " Lihat Lebih Sedikit" : "… Lihat Selengkapnya"
            color: Theme.primary
            font: Theme.body.semiBold
        }
        FocusRing {
            gap: 3
            radius: 4
        }
        TapHandler {
            onTapped: root.expanded = !root.expanded
        }
    }
}
