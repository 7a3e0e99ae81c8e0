import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/books": every book of the campus, searched by title, narrowed to a category, ordered by price.
AppPage {
    id: page
    objectName: "booksPage"
    title: "Semua Buku " + page.controller.chosenNama

    readonly property BooksController controller: App.screens.books(page)
    property bool searching: false
    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)

    header: AppBar {
        title: page.title

        ToolIcon {
            objectName: "tombolCari"
            icon: "search"
            tip: page.searching ? "Tutup pencarian" : "Pencarian"
            checked: page.searching
            onActivated: page.searching = !page.searching
        }
        ToolIcon {
            objectName: "tombolKategori"
            visible: page.controller.kategori.loaded
            icon: "filter"
            tip: "Katalog Buku"
            onActivated: categories.open()
        }
        ToolIcon {
            objectName: "tombolUrutHarga"
            icon: "swap-vert"
            tip: "Urutkan harga"
            onActivated: page.controller.sortBooks()
        }
    }

    ContentFrame {
        anchors.fill: parent
        maxWidth: 900

        SearchBox {
            id: search
            objectName: "cariSemuaBuku"
            x: 20
            y: 8
            width: parent.width - 40
            height: page.searching ? implicitHeight : 0
            visible: page.searching
            hint: "Pencarian..."
            onChanged: text => page.controller.search(text)
            onVisibleChanged: if (visible) search.input.forceActiveFocus()
        }

        PagedBookGrid {
            id: grid
            objectName: "gridSemuaBuku"
            anchors.top: search.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            x: 20
            width: parent.width - 20
            columns: WindowSize.responsive(page.sizeClass, 4, 2, 3)
            results: page.controller.results
            onRetry: page.controller.reload()
        }

        PullToRefresh {
            flickable: grid
            onRefresh: page.controller.refresh()
        }
    }

    BooksCategoryFilter {
        id: categories
        controller: page.controller
        columns: WindowSize.responsive(page.sizeClass, 8, 4, 6)
    }
}
