import QtQuick
import Halora

// A text field for a password: hidden while `hidden`, with the eye at its end that shows or hides
// it. The eye takes the danger colour on an error and the primary colour while the field has the
// focus; Tab reaches it after the field, and a screen reader hears a switch that is on while the
// password shows.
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
        ControlItem {
            id: eye
            property PasswordField owner: null
            implicitWidth: 50
            activeFocusOnTab: true
            inert: !eye.owner || eye.owner.busy
            Accessible.role: Accessible.CheckBox
            Accessible.name: "Tampilkan password"
            Accessible.checkable: true
            Accessible.checked: eye.owner !== null && !eye.owner.hidden
            Accessible.onPressAction: toggle()
            Accessible.onToggleAction: toggle()
            Keys.onSpacePressed: toggle()
            Keys.onReturnPressed: toggle()
            Keys.onEnterPressed: toggle()
            function toggle() {
                if (eye.owner && !eye.inert)
                    eye.owner.toggled()
            }
            FocusRing {
                anchors.margins: 6
            }
            AppIcon {
                anchors.centerIn: parent
                name: !eye.owner || eye.owner.hidden ? "eye-off" : "eye"
                size: 22
                color: !eye.owner ? Theme.textMuted
                       : eye.owner.error ? eye.owner.eyeErrorColor
                       : eye.owner.inputFocus && !eye.owner.busy ? Theme.primary : Theme.textMuted
            }
            TapHandler {
                onTapped: eye.toggle()
            }
        }
    }
}
