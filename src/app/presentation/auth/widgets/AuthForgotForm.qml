import QtQuick
import Halora

// The recovery form of "/auth-user".
Column {
    id: root

    property AuthUserController controller
    readonly property bool busy: controller ? controller.forgotState === ButtonState.Loading : false

    spacing: 12
    // The keys move to the e-mail field as the form opens.
    onVisibleChanged: if (visible) email.forceFocus()

    Text {
        textFormat: Text.PlainText
        width: parent.width
        text: "Lupa Password/Username"
        color: Theme.textPrimary
        font: Theme.display.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.WordWrap
        text: "Jangan panik, kami akan membantu Anda. Silakan masukkan email Anda yang terdaftar di Halora."
        color: Theme.textSecondary
        font: Theme.body.regular
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
    AppTextField {
        id: email
        objectName: "emailField"
        width: parent.width
        label: "Email"
        text: root.controller ? root.controller.email : ""
        error: root.controller ? root.controller.forgotError : false
        errorText: root.controller ? root.controller.forgotErrorMessage : ""
        fieldEnabled: !root.busy
        inputMethodHints: Qt.ImhEmailCharactersOnly
        onEdited: text => root.controller.setEmail(text)
        onSubmitted: if (root.controller.forgotState === ButtonState.Enable) root.controller.submitForgot()
    }
    AppButton {
        objectName: "tombolKirim"
        width: parent.width
        text: "Kirim"
        buttonState: root.controller ? root.controller.forgotState : ButtonState.Disable
        onActivated: root.controller.submitForgot()
    }
    AppButton {
        width: parent.width
        type: ButtonType.Outlined
        text: "Kembali"
        buttonState: root.busy ? ButtonState.Disable : ButtonState.Enable
        onActivated: root.controller.forgotMode = false
    }
}
