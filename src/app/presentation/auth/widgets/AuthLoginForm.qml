import QtQuick
import Halora

// The login form of "/auth-user".
Column {
    id: root

    required property AuthUserController controller
    readonly property bool busy: controller.loginState === ButtonState.Loading
    // Where the keys go when the form opens or comes back from the recovery form.
    readonly property Item firstField: username.input

    spacing: 12
    onVisibleChanged: if (visible) username.forceFocus()

    Text {
        textFormat: Text.PlainText
        width: parent.width
        text: "Selamat Datang!"
        color: Theme.textPrimary
        font: Theme.display.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.WordWrap
        text: "Masuk dengan akun Anda untuk menikmati ribuan literatur terbaik perguruan tinggi."
        color: Theme.textSecondary
        font: Theme.body.regular
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    // An account still waiting for the campus's approval: the fields were right.
    FormNotice {
        objectName: "pesanMenunggu"
        width: parent.width
        visible: root.controller.loginNotice.length > 0
        informational: true
        text: root.controller.loginNotice
    }
    AppTextField {
        id: username
        objectName: "usernameField"
        width: parent.width
        label: "Username"
        text: root.controller.username
        error: root.controller.loginError
        fieldEnabled: !root.busy
        onEdited: text => root.controller.setUsername(text)
        onSubmitted: password.forceFocus()
    }
    AppTextField {
        id: password
        objectName: "passwordField"
        width: parent.width
        label: "Password"
        obscure: root.controller.passwordObscured
        error: root.controller.loginError
        errorText: root.controller.loginErrorMessage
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
            // Made by the field; the form hands it the controller below. Tab reaches it after
            // the password; a screen reader hears a switch that is on while the password shows.
            ControlItem {
                id: eye
                property AuthUserController login: null
                implicitWidth: 50
                activeFocusOnTab: true
                inert: !eye.login || eye.login.loginState === ButtonState.Loading
                Accessible.role: Accessible.CheckBox
                Accessible.name: "Tampilkan password"
                Accessible.checkable: true
                Accessible.checked: eye.login !== null && !eye.login.passwordObscured
                Accessible.onPressAction: toggle()
                Accessible.onToggleAction: toggle()
                Keys.onSpacePressed: toggle()
                Keys.onReturnPressed: toggle()
                Keys.onEnterPressed: toggle()
                function toggle() {
                    if (eye.login && !eye.inert)
                        eye.login.toggleObscure()
                }
                FocusRing {
                    anchors.margins: 6
                }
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
                    onTapped: eye.toggle()
                }
            }
        }
    }
    Text {
        textFormat: Text.PlainText
        id: forgotLink
        objectName: "tautanLupa"
        anchors.right: parent.right
        text: "Lupa Password/Username"
        color: Theme.primary
        font: Theme.caption.semiBold
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.onPressAction: root.controller.forgotMode = true
        Keys.onReturnPressed: root.controller.forgotMode = true
        Keys.onEnterPressed: root.controller.forgotMode = true
        Keys.onSpacePressed: root.controller.forgotMode = true
        FocusRing {
            gap: 4
            radius: 4
        }
        TapHandler {
            onTapped: root.controller.forgotMode = true
        }
    }
    AppButton {
        objectName: "tombolMasuk"
        width: parent.width
        text: "Masuk"
        buttonState: root.controller.loginState
        onActivated: root.controller.submitLogin()
    }
    AppButton {
        objectName: "tombolDaftar"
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
