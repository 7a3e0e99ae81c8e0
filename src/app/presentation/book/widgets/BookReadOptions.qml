import QtQuick
import QtQuick.Controls.Basic
import Halora

// The options sheet: the free loan when a copy is ready, and the rental schemes.
BottomSheet {
    id: sheet
    objectName: "bookReadOptions"

    property BookController controller

    Flickable {
        id: flick
        width: sheet.availableWidth
        height: sheet.availableHeight
        contentHeight: content.implicitHeight
        clip: true
        boundsBehavior: Flickable.StopAtBounds

        Column {
            id: content
            width: flick.width
            spacing: 14

            Row {
                width: parent.width
                spacing: 14
                Rectangle {
                    width: 80
                    height: 120
                    radius: 8
                    color: Theme.surfaceMuted
                    clip: true
                    Image {
                        anchors.fill: parent
                        source: Utils.publicAsset(sheet.controller ? sheet.controller.sampul : "")
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                    }
                }
                Column {
                    width: parent.width - 94
                    spacing: 6
                    Text {
                        width: parent.width
                        maximumLineCount: 2
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        text: sheet.controller ? sheet.controller.judul : "-"
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font.family: Theme.fontFamily
                        font.pixelSize: 16
                        font.bold: true
                    }
                    Text {
                        width: parent.width
                        maximumLineCount: 2
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        text: sheet.controller ? sheet.controller.penerbit : "-"
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font.family: Theme.fontFamily
                        font.pixelSize: 13
                    }
                    Pill {
                        text: sheet.controller ? sheet.controller.tahunTerbit : "-"
                    }
                }
            }
            AppDivider {
                width: parent.width
            }
            Pill {
                objectName: "sisaToken"
                text: "Sisa Token Anda " + (sheet.controller ? sheet.controller.saldoToken : "0")
            }
            OptionsCard {
                objectName: "opsiPinjam"
                width: parent.width
                title: "Pinjam"
                subtitle: "(Gratis)"
                note: sheet.controller && sheet.controller.siapPinjam > 0 ? "Tersedia: " + sheet.controller.siapPinjam : ""
                choosable: sheet.controller ? sheet.controller.siapPinjam > 0 : false
                selected: sheet.controller ? sheet.controller.selectedOption === "PINJAM" : false
                onChosen: sheet.controller.pilih("PINJAM")
            }
            Text {
                objectName: "keteranganPinjam"
                width: parent.width
                visible: text.length > 0
                wrapMode: Text.WordWrap
                text: sheet.controller ? sheet.controller.keterangan : ""
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font.family: Theme.fontFamily
                font.pixelSize: 13
            }
            BusyIndicator {
                width: 24
                height: 24
                visible: sheet.controller ? !sheet.controller.schemesLoaded : true
                running: visible
            }
            Repeater {
                model: sheet.controller ? sheet.controller.schemes : []
                delegate: OptionsCard {
                    id: option
                    required property var modelData
                    required property int index
                    objectName: "opsiSewa" + index
                    width: parent ? parent.width : 0
                    title: modelData.judul
                    subtitle: modelData.subjudul
                    // Read through the registry: delegates see no outer ids, and the screen may
                    // already be closing.
                    readonly property BookController book: AppControllers.bookController
                    selected: book ? book.selectedOption === modelData.id : false
                    onChosen: if (book) book.pilih(option.modelData.id)
                }
            }
            AppButton {
                objectName: "tombolKirim"
                width: parent.width
                text: "Kirim"
                buttonState: sheet.controller ? sheet.controller.submitState : ButtonState.Disable
                onActivated: sheet.controller.kirim()
            }
            AppButton {
                width: parent.width
                type: ButtonType.Outlined
                text: "Tutup"
                onActivated: sheet.close()
            }
        }
    }

    // A rounded label; what it shows comes from the service, so it is never read as markup.
    component Pill: Rectangle {
        property alias text: label.text
        implicitWidth: label.implicitWidth + 20
        implicitHeight: 26
        radius: 13
        color: Theme.surfaceMuted
        Text {
            id: label
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font.family: Theme.fontFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
