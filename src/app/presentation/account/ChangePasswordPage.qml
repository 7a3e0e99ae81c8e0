import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/reset-password": the member changes the password.
ScrollPage {
    id: page
    objectName: "changePasswordPage"

    readonly property ChangePasswordController controller: App.screens.changePassword(page)

    readonly property bool busy: controller.sendState === ButtonState.Loading
    readonly property bool failed: controller.error

    title: "Keamanan Akun"

    component SecretField: PasswordField {
        id: secret
        required property string key
        required property ChangePasswordController controller
        width: parent ? parent.width : 0
        text: secret.controller[key]
        busy: secret.controller.sendState === ButtonState.Loading
        eyeErrorColor: "#C62828"
        onEdited: text => secret.controller.setPass(secret.key, text)
        onToggled: secret.controller.toggleHide(secret.key)
        onInputFocusChanged: {
            if (inputFocus)
                secret.controller.setFocus(secret.key)
            else
                secret.controller.clearFocus(secret.key)
        }
    }

    columnSpacing: 12

    SecretField {
        objectName: "passwordLama"
        key: "oldPass"
        controller: page.controller
        label: "Password Lama"
        hidden: page.controller.hideOld
        error: page.failed
        onSubmitted: passwordBaru.forceFocus()
    }
    AppDivider {
        width: parent.width
    }
    SecretField {
        id: passwordBaru
        objectName: "passwordBaru"
        key: "newPass"
        controller: page.controller
        label: "Password Baru"
        hidden: page.controller.hideNew
        error: page.failed || (page.controller.newPassRule.length > 0)
        errorText: page.failed ? "" : (page.controller.newPassRule)
        onSubmitted: konfirmasiBaru.forceFocus()
    }
    SecretField {
        id: konfirmasiBaru
        objectName: "konfirmasiPasswordBaru"
        key: "conPass"
        controller: page.controller
        label: "Konfirmasi Password Baru"
        hidden: page.controller.hideCon
        error: page.failed
        errorText: page.controller.errorMessage
        onSubmitted: if (page.controller.sendState === ButtonState.Enable) page.controller.resetPassword()
    }
    Item { width: 1; height: 8 }
    AppButton {
        objectName: "tombolKirimPassword"
        width: parent.width
        text: "Kirim"
        buttonState: page.controller.sendState
        onActivated: page.controller.resetPassword()
    }
}
