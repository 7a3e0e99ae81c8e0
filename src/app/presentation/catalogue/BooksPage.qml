import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/books": every book of the campus, searched by title, narrowed to a category, ordered by price.
AppPage {
    id: page
    objectName: "booksPage"

    readonly property BooksController controller: App.screens.books(page)
    property bool searching: false
    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)

    header: Rectangle {
        height: 56
        color: Theme.background
        AppIcon {
            id: back
            anchors.left: parent.left
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "back"
            color: Theme.textPrimary
            Accessible.role: Accessible.Button
            Accessible.name: "Kembali"
            TapHandler {
                onTapped: Router.back()
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.left: back.right
            anchors.leftMargin: 12
            anchors.right: actions.left
            anchors.verticalCenter: parent.verticalCenter
            elide: Text.ElideRight
            text: "Semua Buku " + (page.controller.chosenNama)
            color: Theme.textPrimary
            font: Theme.title.semiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            id: actions
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            spacing: 16
            AppIcon {
                objectName: "tombolCari"
                name: "search"
                color: Theme.textPrimary
                Accessible.role: Accessible.Button
                Accessible.name: "Pencarian"
                TapHandler {
                    onTapped: page.searching = !page.searching
                }
            }
            AppIcon {
                objectName: "tombolKategori"
                visible: page.controller.kategori.loaded
                name: "filter"
                color: Theme.textPrimary
                Accessible.role: Accessible.Button
                Accessible.name: "Katalog Buku"
                TapHandler {
                    onTapped: categories.open()
                }
            }
            AppIcon {
                objectName: "tombolUrutHarga"
                name: "swap-vert"
                color: Theme.textPrimary
                Accessible.role: Accessible.Button
                Accessible.name: "Urutkan harga"
                TapHandler {
                    onTapped: page.controller.sortBooks()
                }
            }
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
