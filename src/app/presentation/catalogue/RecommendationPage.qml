import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/recommendation": the campus's pinned books, searched by title and ordered by price.
AppPage {
    id: page
    objectName: "recommendationPage"

    readonly property RecommendationController controller: App.screens.recommendation(page)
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
            anchors.verticalCenter: parent.verticalCenter
            text: "Rekomendasi Buku"
            color: Theme.textPrimary
            font: Theme.title.semiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        AppIcon {
            objectName: "tombolUrutHarga"
            anchors.right: parent.right
            anchors.rightMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "swap-vert"
            color: Theme.textPrimary
            Accessible.role: Accessible.Button
            Accessible.name: "Urutkan harga"
            TapHandler {
                onTapped: page.controller.sort()
            }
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
