pragma ComponentBehavior: Bound
import QtQuick
import Halora

// The rules of a new password under its field, each ticked once the typed password keeps it.
Column {
    id: root

    required property PasswordRuleModel rules

    spacing: 4
    Accessible.role: Accessible.List
    Accessible.name: "Syarat password"

    Repeater {
        model: root.rules
        delegate: Row {
            id: rule
            required property int index
            required property string teks
            required property bool terpenuhi
            objectName: "aturanPassword" + index
            width: root.width
            spacing: 8
            Accessible.role: Accessible.ListItem
            Accessible.name: teks + (terpenuhi ? ", terpenuhi" : ", belum terpenuhi")

            Item {
                width: 16
                height: 16
                anchors.verticalCenter: parent.verticalCenter
                AppIcon {
                    anchors.centerIn: parent
                    visible: rule.terpenuhi
                    name: "check-circle"
                    size: 16
                    color: Theme.success
                }
                Rectangle {
                    anchors.centerIn: parent
                    visible: !rule.terpenuhi
                    width: 12
                    height: 12
                    radius: 6
                    color: "transparent"
                    border.width: 1.5
                    border.color: Theme.textMuted
                }
            }
            Text {
                textFormat: Text.PlainText
                width: rule.width - 24
                anchors.verticalCenter: parent.verticalCenter
                text: rule.teks
                wrapMode: Text.WordWrap
                color: rule.terpenuhi ? Theme.textPrimary : Theme.textSecondary
                font: Theme.caption.regular
            }
        }
    }
}
