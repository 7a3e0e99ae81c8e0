import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// The failure dialog of the start-up check. Neither the back key nor a click outside closes it.
// It takes the keys on "Muat Ulang".
Popup {
    id: dialog
    objectName: "splashErrorDialog"

    // The keyring holding the session is locked or out of reach: the member unlocks it and
    // tries again; nothing is wrong with the service.
    property bool keyringLocked: false

    signal muatUlang
    signal modeOffline

    modal: true
    focus: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: T.Overlay.overlay
    width: Math.min(parent ? parent.width - 48 : 400, 400)
    padding: 24

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    background: Rectangle {
        radius: 16
        color: Theme.surface
    }

    contentItem: Column {
        objectName: "splashErrorContent"
        spacing: 16
        Accessible.role: Accessible.Dialog
        Accessible.name: "Terjadi kesalahan"

        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: "Terjadi kesalahan"
            color: Theme.textPrimary
            font: Theme.title.semiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: dialog.keyringLocked
                  ? "Keyring perangkat ini terkunci atau tidak dapat dijangkau. Buka kuncinya, lalu tekan \"Muat Ulang\"."
                  : "Sistem sedang dalam pemeliharaan, atau periksa koneksi Anda. Tunggu beberapa saat lalu tekan \"Muat Ulang\", atau Anda ingin masuk ke mode offline? tekan \"Mode Offline\""
            wrapMode: Text.WordWrap
            color: Theme.textSecondary
            font: Theme.body.regular
            lineHeight: 1.2
            Accessible.role: Accessible.StaticText
            Accessible.name: text
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            AppButton {
                objectName: "tombolModeOffline"
                visible: !dialog.keyringLocked
                width: 130
                type: ButtonType.Text
                text: "Mode Offline"
                onActivated: dialog.modeOffline()
            }
            AppButton {
                objectName: "tombolMuatUlang"
                focus: true
                width: 130
                type: ButtonType.Text
                text: "Muat Ulang"
                onActivated: dialog.muatUlang()
            }
        }
    }
}
