import QtQuick
import Halora

// The sheet between the offline list and the reader: the book, its page, how long it may still
// be read, and "Baca" when it may.
BottomSheet {
    id: sheet
    objectName: "offlineReadDialog"

    property string idBuku
    property string judul
    property string penulis
    property string tipe
    property string halaman
    property string masaBaca
    property bool berakhir

    signal read(string idBuku)

    function show(book: var) {
        idBuku = book.idBuku
        judul = book.judul
        penulis = book.penulis
        tipe = book.tipe
        halaman = book.halaman
        masaBaca = book.masaBaca
        berakhir = book.berakhir
        open()
    }

    sheetHeight: parent ? parent.height / 2 : 0
    focus: true

    Column {
        width: parent.width
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: sheet.judul

        Row {
            width: parent.width
            spacing: 16
            Rectangle {
                width: 75
                height: 100
                radius: 6
                color: Theme.surfaceMuted
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    width: parent.width - 8
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    text: "Sampul Kosong"
                    color: Theme.textMuted
                    font: Theme.small.regular
                }
            }
            Column {
                width: parent.width - 75 - 16
                spacing: 6
                Text {
                    width: parent.width
                    text: sheet.judul
                    textFormat: Text.PlainText
                    wrapMode: Text.WordWrap
                    maximumLineCount: 3
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font: Theme.heading.bold
                    Accessible.role: Accessible.Heading
                    Accessible.name: text
                }
                Text {
                    width: parent.width
                    text: sheet.penulis
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font: Theme.caption.regular
                }
                Rectangle {
                    visible: sheet.tipe.length > 0
                    width: tipeText.implicitWidth + 16
                    height: 22
                    radius: 11
                    color: Theme.surfaceMuted
                    Text {
                        id: tipeText
                        anchors.centerIn: parent
                        text: sheet.tipe
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font: Theme.small.semiBold
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    text: sheet.halaman
                    color: Theme.textSecondary
                    font: Theme.caption.regular
                }
            }
        }

        AppDivider {
            width: parent.width
        }

        Text {
            textFormat: Text.PlainText
            objectName: "masaBacaDialog"
            width: parent.width
            visible: sheet.masaBaca.length > 0
            wrapMode: Text.WordWrap
            text: sheet.berakhir
                  ? sheet.masaBaca + ". Sambungkan ke internet untuk meminjam atau menyewanya lagi."
                  : sheet.masaBaca
            color: sheet.berakhir ? Theme.danger : Theme.textSecondary
            font: Theme.caption.medium
        }

        AppButton {
            id: baca
            objectName: "tombolBaca"
            width: parent.width
            text: "Baca"
            focus: true
            buttonState: sheet.berakhir ? ButtonState.Disable : ButtonState.Enable
            onActivated: {
                sheet.close()
                sheet.read(sheet.idBuku)
            }
        }
        AppButton {
            objectName: "tombolBatal"
            width: parent.width
            type: ButtonType.Outlined
            text: "Batal"
            onActivated: sheet.close()
        }
    }
}
