pragma ComponentBehavior: Bound
import QtQuick
import Halora

// "Katalog Buku": the campus categories; a tap chooses one (the sheet stays open), "Hapus"
// chooses none, "Tutup" closes.
BottomSheet {
    id: sheet
    objectName: "kategoriSheet"

    required property BooksController controller
    property int columns: 4

    focus: true
    sheetHeight: parent ? parent.height * 0.6 : 480

    Column {
        width: parent.width
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: "Katalog Buku"
        Text {
            textFormat: Text.PlainText
            text: "Katalog Buku"
            color: Theme.textPrimary
            font: Theme.title.semiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Flickable {
            id: kategoriFlick
            width: parent.width
            height: Math.min(contentHeight, (sheet.parent ? sheet.parent.height * 0.6 : 480) - 180)
            contentHeight: grid.height
            clip: true
            // Tabbing to a category below the fold brings it into view.
            FocusReveal {
                flickable: kategoriFlick
            }
            Grid {
                id: grid
                width: parent.width
                columns: sheet.columns
                rowSpacing: 12
                readonly property real cellWidth: width / columns
                Repeater {
                    model: sheet.controller.kategori
                    delegate: Item {
                        id: cell
                        required property int index
                        required property string nama
                        objectName: "pilihKategori" + index
                        readonly property bool chosen: sheet.controller.chosen === index
                        width: grid.cellWidth
                        height: badge.height + label.height + 6
                        activeFocusOnTab: true
                        Accessible.role: Accessible.Button
                        Accessible.name: cell.nama
                        Accessible.checked: cell.chosen
                        Accessible.onPressAction: sheet.controller.changeCategory(cell.index)
                        Keys.onReturnPressed: sheet.controller.changeCategory(cell.index)
                        Keys.onEnterPressed: sheet.controller.changeCategory(cell.index)
                        Keys.onSpacePressed: sheet.controller.changeCategory(cell.index)
                        KategoriBadge {
                            id: badge
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: cell.nama
                            selected: cell.chosen
                        }
                        Text {
                            textFormat: Text.PlainText
                            id: label
                            anchors.top: badge.bottom
                            anchors.topMargin: 6
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            elide: Text.ElideRight
                            text: cell.nama
                            color: Theme.textPrimary
                            font: cell.chosen ? Theme.caption.bold : Theme.caption.regular
                        }
                        TapHandler {
                            onTapped: sheet.controller.changeCategory(cell.index)
                        }
                        FocusRing {}
                    }
                }
            }
        }
        AppButton {
            objectName: "tombolHapusKategori"
            width: parent.width
            visible: sheet.controller.chosen >= 0
            type: ButtonType.Outlined
            text: "Hapus"
            onActivated: sheet.controller.changeCategory(-1)
        }
        AppButton {
            objectName: "tombolTutupKategori"
            width: parent.width
            type: ButtonType.Text
            text: "Tutup"
            onActivated: sheet.close()
        }
    }
}
