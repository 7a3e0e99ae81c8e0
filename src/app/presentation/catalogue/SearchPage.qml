import QtQuick
import QtQuick.Controls.Basic
import Halora

// The "Cari" tab (also "/search"): the campus categories to explore, or the results of the query
// and the filter once either is set.
AppPage {
    id: page
    objectName: "searchPage"

    readonly property SearchPageController controller: App.screens.search(page)
    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)

    // Ctrl+K and "/" bring the member here; the shell forwards them.
    function focusSearch() {
        search.input.forceActiveFocus()
        search.input.selectAll()
    }

    ContentFrame {
        anchors.fill: parent
        maxWidth: 1200

        Column {
            id: head
            x: 20
            y: 16
            width: parent.width - 40
            spacing: 12
            Text {
                textFormat: Text.PlainText
                text: "Pencarian"
                color: Theme.textPrimary
                font: Theme.title.semiBold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            SearchBox {
                id: search
                objectName: "cariBuku"
                width: parent.width
                hint: "Buku apa yang ingin kamu baca?"
                onChanged: text => page.controller.search(text)
                input.Keys.onReturnPressed: if (results.visible) results.openFirst()
                input.Keys.onEnterPressed: if (results.visible) results.openFirst()
                input.Keys.onDownPressed: if (results.visible) results.forceActiveFocus()
            }
            KatalogFilterBar {
                filter: page.controller.filter
                onApply: page.controller.terapkanFilter()
            }
        }

        PagedBookRows {
            id: results
            objectName: "hasilCari"
            anchors.top: head.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            x: 20
            width: parent.width - 40
            visible: page.controller.tampilkanHasil
            results: page.controller.results
            onRetry: page.controller.reload()
            // Up from the first hit goes back to the search field.
            Keys.onUpPressed: event => {
                if (currentIndex <= 0)
                    search.input.forceActiveFocus()
                else
                    event.accepted = false
            }
        }

        Flickable {
            objectName: "jelajahi"
            anchors.top: head.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            width: parent.width
            visible: !results.visible
            contentHeight: explore.implicitHeight + 32
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            SearchJelajahi {
                id: explore
                x: 20
                width: parent.width - 40
                controller: page.controller
                compact: page.sizeClass === WindowSize.Compact
            }
        }
    }
}
