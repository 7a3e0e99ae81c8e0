pragma ComponentBehavior: Bound
import QtQuick
import Halora

// The explore view of the search tab: the member's favourite categories, then every category of
// the campus as a grid. A tap opens the category's books.
Column {
    id: view

    required property SearchPageController controller
    property bool compact: true

    spacing: 16

    Text {
        textFormat: Text.PlainText
        visible: view.controller.kategori.loaded
                 && view.controller.kategori.count === 0
        width: view.width
        topPadding: 40
        horizontalAlignment: Text.AlignHCenter
        text: "Kategori belum tersedia"
        color: Theme.textSecondary
        font: Theme.body.regular
    }

    Column {
        width: view.width
        spacing: 16
        visible: view.controller.kategori.count > 0

        Item {
            width: parent.width
            height: 32
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: "Jelajahi Kategori Kamu"
                color: Theme.textPrimary
                font: Theme.heading.semiBold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            AppButton {
                objectName: "tombolAturMinat"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 80
                type: ButtonType.Text
                text: "Atur"
                onActivated: Router.push(Routes.kategoriMinat)
            }
        }

        // The favourites, or an invitation to choose them.
        Rectangle {
            objectName: "ajakanMinat"
            width: parent.width
            height: 64
            radius: 12
            color: Theme.surfaceMuted
            visible: view.controller.minat.count === 0
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: invitation.text
            Keys.onReturnPressed: Router.push(Routes.kategoriMinat)
            AppIcon {
                id: heart
                anchors.left: parent.left
                anchors.leftMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                name: "heart"
                color: Theme.primary
            }
            Text {
                textFormat: Text.PlainText
                id: invitation
                anchors.left: heart.right
                anchors.leftMargin: 12
                anchors.right: chevron.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.WordWrap
                text: "Pilih kategori favoritmu untuk rekomendasi yang lebih pas."
                color: Theme.textPrimary
                font: Theme.caption.regular
            }
            AppIcon {
                id: chevron
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron"
                size: 20
                color: Theme.textMuted
            }
            TapHandler {
                onTapped: Router.push(Routes.kategoriMinat)
            }
        }
        ListView {
            objectName: "barisMinat"
            width: parent.width
            height: 152
            visible: view.controller.minat.count > 0
            orientation: ListView.Horizontal
            spacing: 16
            clip: true
            model: view.controller.minat
            delegate: KategoriTile {
                required nama
                required sampul
                required property color warna
                required property string kategoriId
                width: 112
                height: 152
                favourite: true
                color: warna
                onTapped: Router.push(Routes.category, {kategoriId: kategoriId, nama: nama})
            }
        }

        Text {
            textFormat: Text.PlainText
            text: "Jelajahi Semua"
            color: Theme.textPrimary
            font: Theme.heading.semiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Grid {
            id: grid
            objectName: "petakKategori"
            width: parent.width
            columns: view.compact ? 2 : Math.max(2, Math.ceil((width + 8) / (220 + 8)))
            spacing: 8
            readonly property real tileWidth: (width - (columns - 1) * spacing) / columns
            Repeater {
                model: view.controller.kategori
                delegate: KategoriTile {
                    required property int index
                    required nama
                    required sampul
                    required property color warna
                    required property string kategoriId
                    objectName: "kategori" + index
                    width: grid.tileWidth
                    height: width / 2
                    color: warna
                    onTapped: Router.push(Routes.category, {kategoriId: kategoriId, nama: nama})
                }
            }
        }
    }
}
