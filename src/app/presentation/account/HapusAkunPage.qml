pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/hapus-akun": what deleting the account takes away, and the way to do it.
ScrollPage {
    id: page
    objectName: "hapusAkunPage"

    readonly property HapusAkunController controller: App.screens.hapusAkun(page)
    Component.onCompleted: controller.deleted.connect(confirm.close)

    title: "Hapus Akun"

    component Section: Column {
        id: section
        property string title
        property color tone
        property var lines: []
        width: parent ? parent.width : 0
        spacing: 8
        Text {
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.WordWrap
            text: section.title
            color: section.tone
            font: Theme.body.bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Repeater {
            model: section.lines
            Row {
                id: line
                required property string modelData
                width: section.width
                spacing: 10
                Rectangle {
                    y: 7
                    width: 6
                    height: 6
                    radius: 3
                    color: section.tone
                }
                Text {
                    textFormat: Text.PlainText
                    width: line.width - 16
                    wrapMode: Text.WordWrap
                    text: line.modelData
                    color: Theme.textSecondary
                    font: Theme.body.regular
                }
            }
        }
    }

    HapusAkunDialog {
        id: confirm
        controller: page.controller
    }

    columnSpacing: 20

    Column {
        width: parent.width
        spacing: 8
        Text {
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Menghapus akun tidak bisa dibatalkan"
            color: Theme.textPrimary
            font: Theme.title.bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Setelah dihapus, Anda tidak bisa masuk lagi dengan akun ini. Untuk memakai Halora lagi, Anda perlu mendaftar dari awal."
            color: Theme.textSecondary
            font: Theme.body.regular
        }
    }
    Section {
        title: "Yang dihapus"
        tone: Theme.danger
        lines: ["Nama, email, nomor telepon, dan foto profil",
                "Data akademik: nomor induk, program studi, fakultas, tanggal lahir",
                "Semua sesi masuk Anda di perangkat mana pun"]
    }
    Section {
        title: "Yang hangus"
        tone: Theme.danger
        lines: ["Sewa buku yang masih berjalan langsung berhenti",
                "Sisa saldo token Anda hangus dan tidak bisa dikembalikan"]
    }
    Section {
        title: "Yang tetap tersimpan"
        tone: Theme.textSecondary
        lines: ["Riwayat transaksi tanpa nama Anda, disimpan perpustakaan untuk pembukuan"]
    }
    Column {
        width: parent.width
        spacing: 12
        AppButton {
            objectName: "tombolHapusAkun"
            width: parent.width
            text: "Hapus Akun Saya"
            backgroundColor: Theme.danger
            foregroundColor: "white"
            buttonState: page.controller.deleteState
            onActivated: confirm.open()
        }
        AppButton {
            width: parent.width
            type: ButtonType.Outlined
            text: "Batal"
            onActivated: Router.back()
        }
    }
}
