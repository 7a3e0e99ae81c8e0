import QtQuick
import Halora

// The last question before the account is deleted.
BottomSheet {
    id: sheet
    objectName: "hapusAkunSheet"

    required property HapusAkunController controller
    readonly property bool busy: controller.deleteState === ButtonState.Loading

    // Escape and a tap outside answer "Batal", except while the deletion is on its way.
    dismissable: !busy
    focus: true
    initialFocus: cancelButton

    Column {
        width: sheet.availableWidth
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: "Hapus akun ini sekarang?"

        AppIcon {
            anchors.horizontalCenter: parent.horizontalCenter
            name: "info"
            size: 56
            strokeWidth: 1.6
            color: Theme.danger
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: "Hapus akun ini sekarang?"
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
            text: "Tindakan ini permanen. Sewa yang masih berjalan berhenti dan sisa saldo token Anda hangus."
            color: Theme.textSecondary
            font: Theme.body.regular
        }
        Item { width: 1; height: 4 }
        AppButton {
            objectName: "tombolYaHapus"
            width: parent.width
            text: "Ya, Hapus Akun Saya"
            backgroundColor: Theme.danger
            foregroundColor: "white"
            buttonState: sheet.controller.deleteState
            onActivated: sheet.controller.hapus()
        }
        AppButton {
            id: cancelButton
            objectName: "tombolBatalHapus"
            width: parent.width
            type: ButtonType.Outlined
            text: "Batal"
            buttonState: sheet.busy ? ButtonState.Disable : ButtonState.Enable
            onActivated: sheet.close()
        }
    }
}
