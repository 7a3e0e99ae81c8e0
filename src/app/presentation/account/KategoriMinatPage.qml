pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/kategori-minat": the campus categories the member likes, for the recommendations.
ScrollPage {
    id: page
    objectName: "kategoriMinatPage"

    readonly property KategoriMinatController controller: App.screens.kategoriMinat(page)

    readonly property bool empty: controller.state.done && controller.kategori.count === 0

    title: "Kategori Minat"
    contentMaxWidth: 900
    flickable.visible: !page.empty && page.controller.state.done

    overlay: [
        EmptyList {
            objectName: "kategoriKosong"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            visible: page.empty
            message: "Kategori belum tersedia"
        },
        LoadStateView {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            state: page.controller.state
            onRetry: page.controller.reload()
        }
    ]

    Text {
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.WordWrap
        text: "Pilih kategori yang kamu sukai. Rekomendasi \"Jelajahi Kategori Kamu\" akan menyesuaikan pilihan ini."
        color: Theme.textSecondary
        font: Qt.font({ family: Theme.fontFamily, pixelSize: 13 })
    }
    Grid {
        id: grid
        width: parent.width
        columns: 2
        spacing: 8
        readonly property real cellWidth: (width - spacing) / 2
        Repeater {
            model: page.controller.kategori
            Rectangle {
                id: tile
                required property string kategoriId
                required property string nama
                required property bool selected
                readonly property color warna: ColorRules.kategori(nama)
                // A chosen tile is the category's full (dark) colour under white; an unchosen one
                // is a light wash of it under the theme's own text colour, which keeps 4.5:1.
                readonly property color ink: selected ? "white" : Theme.textPrimary
                objectName: "minat_" + kategoriId
                width: grid.cellWidth
                height: width / 2
                radius: 12
                color: selected ? warna : Qt.rgba(warna.r, warna.g, warna.b, 0.18)
                border.width: selected ? 2 : (activeFocus ? 3 : 0)
                border.color: selected ? "white" : Theme.textPrimary
                activeFocusOnTab: true
                Accessible.role: Accessible.CheckBox
                Accessible.name: nama
                Accessible.checkable: true
                Accessible.checked: selected
                Accessible.onPressAction: page.controller.toggle(kategoriId)
                Keys.onSpacePressed: page.controller.toggle(kategoriId)
                Keys.onReturnPressed: page.controller.toggle(kategoriId)

                Text {
                    textFormat: Text.PlainText
                    x: 12
                    y: 12
                    width: parent.width - 24 - 28
                    text: tile.nama
                    color: tile.ink
                    wrapMode: Text.WordWrap
                    maximumLineCount: 2
                    elide: Text.ElideRight
                    font: Qt.font({ family: Theme.fontFamily, pixelSize: 13, weight: Font.DemiBold })
                }
                // A filled check while chosen, an empty ring otherwise.
                Rectangle {
                    anchors.right: parent.right
                    anchors.top: parent.top
                    anchors.margins: 10
                    width: 22
                    height: 22
                    radius: 11
                    color: tile.selected ? "white" : "transparent"
                    border.width: 2
                    border.color: tile.ink
                    AppIcon {
                        anchors.centerIn: parent
                        visible: tile.selected
                        name: "check-circle"
                        size: 22
                        color: tile.warna
                    }
                }
                TapHandler {
                    onTapped: page.controller.toggle(tile.kategoriId)
                }
            }
        }
    }

    footer: Rectangle {
        implicitHeight: page.empty ? 0 : 80
        visible: !page.empty
        color: Theme.background
        ContentFrame {
            anchors.fill: parent
            maxWidth: 900
            AppButton {
                objectName: "tombolSimpanMinat"
                x: 20
                y: 16
                width: parent.width - 40
                text: "Simpan"
                buttonState: page.controller.saveState
                onActivated: page.controller.simpan()
            }
        }
    }
}
