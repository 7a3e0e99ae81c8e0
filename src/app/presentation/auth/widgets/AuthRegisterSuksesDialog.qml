import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// Told after a registration: the campus must approve the account first.
Popup {
    id: dialog
    objectName: "dialogDaftarSukses"

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: Math.min(400, parent ? parent.width - 48 : 400)
    padding: 24
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    background: Rectangle {
        radius: 16
        color: Theme.surface
    }

    contentItem: Column {
        spacing: 12
        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "mail"
            size: 56
            strokeWidth: 1.5
            color: Theme.primary
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Akun Berhasil Dibuat"
            color: Theme.textPrimary
            font: Theme.title.bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Admin Perguruan Tinggi akan memverifikasi data Anda. Persetujuan akun Anda akan dikirimkan via email. Cek email secara berkala, termasuk folder spam."
            color: Theme.textSecondary
            font: Theme.body.regular
        }
        Item { width: 1; height: 4 }
        AppButton {
            objectName: "tombolMengerti"
            width: parent.width
            text: "Mengerti"
            focus: true
            onActivated: dialog.close()
        }
    }
}
