pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/kategori-minat": the campus categories the member likes, for the recommendations.
AppPage {
    id: page
    objectName: "kategoriMinatPage"

    readonly property KategoriMinatController controller: App.screens.kategoriMinat(page)

    readonly property bool empty: controller.state.done && controller.kategori.count === 0

    header: AppBar {
        title: "Kategori Minat"
    }

    EmptyList {
        objectName: "kategoriKosong"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        visible: page.empty
        message: "Kategori belum tersedia"
    }

    LoadStateView {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 360)
        state: page.controller.state
        onRetry: page.controller.reload()
    }

    Flickable {
        id: flick
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: footer.top
        visible: !page.empty && page.controller.state.done
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ContentFrame {
            width: flick.width
            height: flick.contentHeight
            maxWidth: 900

            Column {
                id: column
                x: 20
                y: 12
                width: parent.width - 40
                spacing: 16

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
                            objectName: "minat_" + kategoriId
                            width: grid.cellWidth
                            height: width / 2
                            radius: 12
                            color: selected ? warna : Qt.rgba(warna.r, warna.g, warna.b, 0.35)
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
                                color: "white"
                                wrapMode: Text.WordWrap
                                maximumLineCount: 2
                                elide: Text.ElideRight
                                style: Text.Raised
                                styleColor: Qt.rgba(0, 0, 0, 0.25)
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
                                border.color: "white"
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
            }
        }
    }

    Rectangle {
        id: footer
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        height: page.empty ? 0 : 80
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
