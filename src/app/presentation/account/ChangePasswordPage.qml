import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/reset-password": the member changes the password.
AppPage {
    id: page
    objectName: "changePasswordPage"

    property ChangePasswordController controller: null

    Component.onCompleted: controller = App.screens.changePassword(page)

    readonly property bool busy: controller ? controller.sendState === ButtonState.Loading : false
    readonly property bool failed: controller ? controller.error : false

    header: AppBar {
        title: "Keamanan Akun"
    }

    component SecretField: PasswordField {
        id: secret
        required property string key
        property ChangePasswordController controller: null
        width: parent ? parent.width : 0
        text: secret.controller ? secret.controller[key] : ""
        busy: secret.controller ? secret.controller.sendState === ButtonState.Loading : false
        eyeErrorColor: "#C62828"
        onEdited: text => secret.controller.setPass(secret.key, text)
        onToggled: secret.controller.toggleHide(secret.key)
        onInputFocusChanged: {
            if (!secret.controller)
                return
            if (inputFocus)
                secret.controller.setFocus(secret.key)
            else
                secret.controller.clearFocus(secret.key)
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        TapHandler {
            onTapped: flick.forceActiveFocus()
        }

        ContentFrame {
            width: flick.width
            height: flick.contentHeight
            maxWidth: 640

            Column {
                id: column
                x: 24
                y: 16
                width: parent.width - 48
                spacing: 12

                SecretField {
                    objectName: "passwordLama"
                    key: "oldPass"
                    controller: page.controller
                    label: "Password Lama"
                    hidden: page.controller ? page.controller.hideOld : true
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
                    hidden: page.controller ? page.controller.hideNew : true
                    error: page.failed || (page.controller !== null && page.controller.newPassRule.length > 0)
                    errorText: page.failed ? "" : (page.controller ? page.controller.newPassRule : "")
                    onSubmitted: konfirmasiBaru.forceFocus()
                }
                SecretField {
                    id: konfirmasiBaru
                    objectName: "konfirmasiPasswordBaru"
                    key: "conPass"
                    controller: page.controller
                    label: "Konfirmasi Password Baru"
                    hidden: page.controller ? page.controller.hideCon : true
                    error: page.failed
                    errorText: page.controller ? page.controller.errorMessage : ""
                    onSubmitted: if (page.controller.sendState === ButtonState.Enable) page.controller.resetPassword()
                }
                Item { width: 1; height: 8 }
                AppButton {
                    objectName: "tombolKirimPassword"
                    width: parent.width
                    text: "Kirim"
                    buttonState: page.controller ? page.controller.sendState : ButtonState.Disable
                    onActivated: page.controller.resetPassword()
                }
            }
        }
    }
}
