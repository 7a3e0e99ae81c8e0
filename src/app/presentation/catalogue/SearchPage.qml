import QtQuick
import QtQuick.Controls.Basic
import Halora

// The "Cari" tab (also "/search"): the campus categories to explore, or the results of the query
// and the filter once either is set. While a query is typed the categories it names are offered
// above the results; while the field is empty, the member's last searches above the categories.
AppPage {
    id: page
    objectName: "searchPage"

    readonly property SearchPageController controller: App.screens.search(page)
    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)
    readonly property bool typed: controller.query.trim().length > 0

    // Ctrl+K and "/" bring the member here; the shell forwards them.
    function focusSearch() {
        search.input.forceActiveFocus()
        search.input.selectAll()
    }

    // Enter in the field: the query was meant, and its first hit opens.
    function submit() {
        if (!results.visible)
            return
        page.controller.ingatPencarian()
        results.openFirst()
    }

    // Down from the field: the first list below it.
    function leaveFieldDown() {
        if (kategori.visible)
            kategori.enter(false)
        else if (results.visible)
            results.forceActiveFocus()
        else if (riwayat.visible)
            riwayat.enter(false)
    }

    function runAgain(index, label) {
        search.text = label
        page.controller.cariLagi(index)
        search.input.forceActiveFocus()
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
                input.Keys.onReturnPressed: page.submit()
                input.Keys.onEnterPressed: page.submit()
                input.Keys.onDownPressed: page.leaveFieldDown()
            }
            KatalogFilterBar {
                filter: page.controller.filter
                onApply: page.controller.terapkanFilter()
            }
        }

        SuggestionList {
            id: kategori
            objectName: "saranKategori"
            anchors.top: head.bottom
            anchors.topMargin: 12
            x: 20
            width: parent.width - 40
            visible: page.typed && count > 0
            title: "Kategori"
            model: page.controller.saranKategori
            textRole: "nama"
            keyRole: "kategoriId"
            icon: "library"
            opensScreen: true
            onChosen: (index, key, label) => Router.push(Routes.category,
                                                         {kategoriId: key, nama: label})
            onLeftUp: search.input.forceActiveFocus()
            onLeftDown: if (results.visible) results.forceActiveFocus()
        }

        PagedBookRows {
            id: results
            objectName: "hasilCari"
            anchors.top: kategori.visible ? kategori.bottom : head.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            x: 20
            width: parent.width - 40
            visible: page.controller.tampilkanHasil
            results: page.controller.results
            onRetry: page.controller.reload()
            // A book opened from the results: the query found what the member wanted.
            onOpened: page.controller.ingatPencarian()
            // Up from the first hit goes back to the suggestions or the search field.
            Keys.onUpPressed: event => {
                if (currentIndex > 0)
                    event.accepted = false
                else if (kategori.visible)
                    kategori.enter(true)
                else
                    search.input.forceActiveFocus()
            }
        }

        Flickable {
            objectName: "jelajahi"
            anchors.top: head.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            width: parent.width
            visible: !results.visible
            contentHeight: explore.y + explore.implicitHeight + 32
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {}
            SuggestionList {
                id: riwayat
                objectName: "riwayatCari"
                x: 20
                width: parent.width - 40
                visible: !page.typed && count > 0
                title: "Pencarian Terakhir"
                model: page.controller.riwayat
                textRole: "kata"
                icon: "history"
                removable: true
                onChosen: (index, key, label) => page.runAgain(index, label)
                onRemoved: index => page.controller.hapusRiwayat(index)
                onLeftUp: search.input.forceActiveFocus()
            }
            SearchJelajahi {
                id: explore
                x: 20
                y: riwayat.visible ? riwayat.height + 20 : 0
                width: parent.width - 40
                controller: page.controller
                compact: page.sizeClass === WindowSize.Compact
            }
        }
    }
}
