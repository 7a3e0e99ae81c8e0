import QtQuick
import Halora

// The registration form of "/auth-register", under the name of the campus it registers with.
Column {
    id: root

    required property AuthUserController controller
    readonly property bool busy: controller.registerState === ButtonState.Loading

    signal closeRequested

    spacing: 12

    // Which campus the account is for, before anything is typed.
    Text {
        objectName: "kampusDaftar"
        width: parent.width
        visible: root.controller.campusName.length > 0
        textFormat: Text.PlainText
        wrapMode: Text.WordWrap
        text: "Mendaftar di " + root.controller.campusName
        color: Theme.textPrimary
        font: Theme.body.semiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    FormNotice {
        objectName: "pesanDaftar"
        width: parent.width
        visible: root.controller.registerError
        text: root.controller.registerErrorMessage
    }
    AppTextField {
        objectName: "namaField"
        width: parent.width
        label: "Nama Lengkap"
        text: root.controller.nama
        fieldEnabled: !root.busy
        onEdited: text => root.controller.setNama(text)
    }
    ProfilAkademikFields {
        width: parent.width
        input: root.controller.akademik
        campusId: root.controller.campusId
        enabledBlock: !root.busy
    }
    AppTextField {
        id: email
        objectName: "emailDaftarField"
        width: parent.width
        label: "Email"
        text: root.controller.email
        fieldEnabled: !root.busy
        inputMethodHints: Qt.ImhEmailCharactersOnly
        onEdited: text => {
            root.controller.setEmail(text)
            root.controller.onRegisterFormChange()
        }
        onSubmitted: phone.forceFocus()
    }
    AppTextField {
        id: phone
        objectName: "teleponField"
        width: parent.width
        label: "No. Ponsel (opsional)"
        text: root.controller.telepon
        fieldEnabled: !root.busy
        inputMethodHints: Qt.ImhDialableCharactersOnly
        error: !root.controller.teleponValid
        errorText: "Nomor ponsel tidak valid"
        onEdited: text => root.controller.setTelepon(text)
        onSubmitted: username.forceFocus()
    }
    AppTextField {
        id: username
        objectName: "usernameDaftarField"
        width: parent.width
        label: "Username (min 3 karakter)"
        text: root.controller.username
        fieldEnabled: !root.busy
        onEdited: text => {
            root.controller.setUsername(text)
            root.controller.onRegisterFormChange()
        }
        onSubmitted: password.forceFocus()
    }
    PasswordField {
        id: password
        objectName: "passwordDaftarField"
        width: parent.width
        label: "Password"
        text: root.controller.password
        hidden: root.controller.passwordObscured
        busy: root.busy
        onToggled: root.controller.toggleObscure()
        onEdited: text => {
            root.controller.setPassword(text)
            root.controller.onRegisterFormChange()
        }
        onSubmitted: confirmation.forceFocus()
    }
    // Every rule at once, before and while typing, rather than one complaint at a time.
    PasswordChecklist {
        objectName: "syaratPassword"
        width: parent.width
        rules: root.controller.passwordRules
    }
    PasswordField {
        id: confirmation
        objectName: "konfirmasiField"
        width: parent.width
        label: "Konfirmasi Password"
        text: root.controller.konfirmasi
        hidden: root.controller.passwordObscured
        busy: root.busy
        error: root.controller.konfirmasi.length > 0
               && root.controller.konfirmasi !== root.controller.password
        errorText: "Konfirmasi password tidak cocok"
        onToggled: root.controller.toggleObscure()
        onEdited: text => root.controller.setKonfirmasi(text)
    }
    Item { width: 1; height: 4 }
    AppButton {
        objectName: "tombolBuatAkun"
        width: parent.width
        text: "Buat Akun"
        buttonState: root.controller.registerState
        onActivated: root.controller.submitRegister()
    }
    AppButton {
        objectName: "tombolKembaliDaftar"
        width: parent.width
        type: ButtonType.Outlined
        text: "Kembali"
        buttonState: root.busy ? ButtonState.Disable : ButtonState.Enable
        onActivated: root.closeRequested()
    }
}
