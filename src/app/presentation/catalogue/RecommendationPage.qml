import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/recommendation": the campus's pinned books, searched by title and ordered by price.
AppPage {
    id: page
    objectName: "recommendationPage"
    title: "Rekomendasi Buku"

    readonly property RecommendationController controller: App.screens.recommendation(page)
    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)

    header: AppBar {
        title: page.title

        ToolIcon {
            objectName: "tombolUrutHarga"
            icon: "swap-vert"
            tip: "Urutkan harga"
            onActivated: page.controller.sort()
        }
    }

    ContentFrame {
        anchors.fill: parent
        maxWidth: 900

        SearchBox {
            id: search
            objectName: "cariRekomendasi"
            x: 20
            y: 8
            width: parent.width - 40
            hint: "Cari rekomendasi..."
            onChanged: text => page.controller.search(text)
        }

        PagedBookGrid {
            id: grid
            objectName: "gridRekomendasi"
            anchors.top: search.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            x: 20
            width: parent.width - 20
            columns: WindowSize.responsive(page.sizeClass, 4, 2, 3)
            emptyText: search.text.trim().length === 0
                       ? "Tidak ada buku yang sedang direkomendasikan"
                       : "Buku yang Anda cari tidak ada"
            results: page.controller.results
            onRetry: page.controller.reload()
        }

        PullToRefresh {
            flickable: grid
            onRefresh: page.controller.refresh()
        }
    }
}
