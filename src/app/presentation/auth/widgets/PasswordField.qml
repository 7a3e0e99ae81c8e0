import QtQuick
import Halora

// A text field for a password: hidden while `hidden`, with the eye at its end that shows or hides
// it. The eye takes the danger colour on an error and the primary colour while the field has the
// focus.
AppTextField {
    id: field

    property bool hidden: true
    property bool busy: false
    property color eyeErrorColor: Theme.danger

    signal toggled

    obscure: hidden
    fieldEnabled: !busy

    // The eye is made by the field; the binding hands it this field.
    Binding {
        target: field.trailingItem
        property: "owner"
        value: field
        when: field.trailingItem !== null
    }
    trailing: Component {
        Item {
            id: eye
            property PasswordField owner: null
            implicitWidth: 50
            AppIcon {
                anchors.centerIn: parent
                name: !eye.owner || eye.owner.hidden ? "eye-off" : "eye"
                size: 22
                color: !eye.owner ? Theme.textMuted
                       : eye.owner.error ? eye.owner.eyeErrorColor
                       : eye.owner.inputFocus && !eye.owner.busy ? Theme.primary : Theme.textMuted
            }
            TapHandler {
                onTapped: if (eye.owner) eye.owner.toggled()
            }
            Accessible.role: Accessible.Button
            Accessible.name: !eye.owner || eye.owner.hidden ? "Tampilkan password" : "Sembunyikan password"
            Accessible.onPressAction: if (eye.owner) eye.owner.toggled()
        }
    }
}
