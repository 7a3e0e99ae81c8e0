import QtQuick
import Halora

// The recovery form of "/auth-user".
Column {
    id: root

    required property AuthUserController controller
    readonly property bool busy: controller.forgotState === ButtonState.Loading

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
        text: root.controller.email
        error: root.controller.forgotError
        errorText: root.controller.forgotErrorMessage
        fieldEnabled: !root.busy
        inputMethodHints: Qt.ImhEmailCharactersOnly
        onEdited: text => root.controller.setEmail(text)
        onSubmitted: if (root.controller.forgotState === ButtonState.Enable) root.controller.submitForgot()
    }
    AppButton {
        objectName: "tombolKirim"
        width: parent.width
        text: "Kirim"
        buttonState: root.controller.forgotState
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
