import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/category": the books of one campus category, searched and filtered.
AppPage {
    id: page
    objectName: "categoryPage"
    title: "Katalog " + page.controller.nama

    required property string kategoriId
    property string nama
    readonly property CategoryController controller: App.screens.category(page, page.kategoriId, page.nama)
    readonly property bool compact: WindowSize.of(Window.width, Window.height) === WindowSize.Compact

    // The category's name is the screen's large heading, so the bar carries only the way back.
    header: AppBar {}

    ContentFrame {
        anchors.fill: parent
        maxWidth: page.compact ? 100000 : 900

        Column {
            id: head
            x: 20
            width: parent.width - 40
            spacing: 12
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: page.controller.nama
                wrapMode: Text.WordWrap
                color: Theme.textPrimary
                font: Theme.display.bold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            SearchBox {
                id: search
                objectName: "cariKategori"
                width: parent.width
                hint: "Cari di kategori ini..."
                onChanged: text => page.controller.search(text)
                Component.onCompleted: search.input.forceActiveFocus()
            }
            KatalogFilterBar {
                filter: page.controller.filter
                onApply: page.controller.terapkanFilter()
            }
        }

        PagedBookRows {
            id: list
            objectName: "bukuKategori"
            anchors.top: head.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            x: 20
            width: parent.width - 40
            placeholderCount: 6
            detailed: true
            emptyText: "Tidak ada buku di Katalog " + (page.controller.nama)
            results: page.controller.results
            onRetry: page.controller.reload()
        }

        PullToRefresh {
            flickable: list
            onRefresh: page.controller.refresh()
        }
    }
}
