import QtQuick
import Halora

// The login form of "/auth-user".
Column {
    id: root

    property AuthUserController controller
    readonly property bool busy: controller ? controller.loginState === ButtonState.Loading : false

    spacing: 12

    Text {
        width: parent.width
        text: "Selamat Datang!"
        color: Theme.textPrimary
        font: Theme.display.bold
    }
    Text {
        width: parent.width
        wrapMode: Text.WordWrap
        text: "Masuk dengan akun Anda untuk menikmati ribuan literatur terbaik perguruan tinggi."
        color: Theme.textSecondary
        font: Theme.body.regular
    }
    AppTextField {
        id: username
        objectName: "usernameField"
        width: parent.width
        label: "Username"
        text: root.controller ? root.controller.username : ""
        error: root.controller ? root.controller.loginError : false
        fieldEnabled: !root.busy
        onEdited: text => root.controller.setUsername(text)
        onSubmitted: password.forceFocus()
    }
    AppTextField {
        id: password
        objectName: "passwordField"
        width: parent.width
        label: "Password"
        obscure: root.controller ? root.controller.passwordObscured : true
        error: root.controller ? root.controller.loginError : false
        errorText: root.controller ? root.controller.loginErrorMessage : ""
        fieldEnabled: !root.busy
        onEdited: text => root.controller.setPassword(text)
        onSubmitted: root.controller.submitLogin()
        onInputFocusChanged: if (root.controller) root.controller.setPasswordFocus(inputFocus)
        Binding {
            target: password.trailingItem
            property: "login"
            value: root.controller
            when: password.trailingItem !== null
        }
        trailing: Component {
            // Made by the field; the form hands it the controller below.
            Item {
                id: eye
                property AuthUserController login: null
                implicitWidth: 50
                AppIcon {
                    anchors.centerIn: parent
                    name: !eye.login || eye.login.passwordObscured ? "eye-off" : "eye"
                    size: 22
                    color: !eye.login ? Theme.textMuted
                           : eye.login.loginError ? Theme.danger
                           : eye.login.passwordFocused
                             ? (eye.login.loginState === ButtonState.Loading ? Theme.textMuted : Theme.primary)
                             : Theme.textMuted
                }
                TapHandler {
                    onTapped: if (eye.login) eye.login.toggleObscure()
                }
            }
        }
    }
    Text {
        objectName: "tautanLupa"
        anchors.right: parent.right
        text: "Lupa Password/Username"
        color: Theme.primary
        font: Theme.caption.semiBold
        TapHandler {
            onTapped: root.controller.forgotMode = true
        }
    }
    AppButton {
        objectName: "tombolMasuk"
        width: parent.width
        text: "Masuk"
        buttonState: root.controller ? root.controller.loginState : ButtonState.Disable
        onActivated: root.controller.submitLogin()
    }
    AppButton {
        width: parent.width
        type: ButtonType.Outlined
        text: "Buat Akun"
        buttonState: root.busy ? ButtonState.Loading : ButtonState.Enable
        onActivated: Router.push(Routes.authRegister)
    }
    AppButton {
        objectName: "tombolGantiKampus"
        width: parent.width
        type: ButtonType.Text
        text: "Ganti Perguruan Tinggi"
        buttonState: root.busy ? ButtonState.Loading : ButtonState.Enable
        onActivated: root.controller.gantiPerguruanTinggi()
    }
}
