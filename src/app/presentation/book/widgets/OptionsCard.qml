import QtQuick
import Halora

// One choice of the options sheet: a radio mark, the title, its subtitle and a note. Tab reaches
// the choices that can be made; Space or Enter chooses, and a screen reader hears a radio button,
// disabled while the choice cannot be made.
ControlItem {
    id: root

    property string title
    property string subtitle
    property string note
    property bool selected: false
    property bool choosable: true

    signal chosen

    implicitHeight: 52
    opacity: choosable ? 1 : 0.5
    activeFocusOnTab: choosable
    inert: !choosable
    Accessible.role: Accessible.RadioButton
    Accessible.name: title + (subtitle.length > 0 ? " " + subtitle : "") + (note.length > 0 ? ", " + note : "")
    Accessible.checkable: true
    Accessible.checked: selected
    Accessible.onPressAction: choose()
    Accessible.onToggleAction: choose()
    Keys.onSpacePressed: choose()
    Keys.onReturnPressed: choose()
    Keys.onEnterPressed: choose()

    function choose() {
        if (choosable)
            chosen()
    }

    Rectangle {
        anchors.fill: parent
        radius: 26
        color: Theme.surface
        border.width: root.selected ? 2 : 1
        border.color: root.selected ? Theme.primary : Theme.border
    }
    FocusRing {
        radius: 26 + gap
    }

    Rectangle {
        id: radio
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        radius: 10
        color: "transparent"
        border.width: 2
        border.color: root.selected ? Theme.primary : Theme.textMuted
        Rectangle {
            anchors.centerIn: parent
            width: 10
            height: 10
            radius: 5
            color: Theme.primary
            visible: root.selected
        }
    }
    // The title in bold, one space, then the subtitle; the title gives way first when the row is
    // short. Both come from the service: shown as they are, never read as markup.
    Item {
        id: label
        anchors.left: radio.right
        anchors.leftMargin: 12
        anchors.right: noteText.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        height: Math.max(titleText.implicitHeight, subtitleText.implicitHeight)

        readonly property real gap: subtitleText.text.length > 0 ? space.advanceWidth(" ") : 0

        FontMetrics {
            id: space
            font: subtitleText.font
        }
        Text {
            id: titleText
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, label.width - label.gap - subtitleText.implicitWidth))
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.title
            color: Theme.textPrimary
            font: Theme.body.bold
        }
        Text {
            id: subtitleText
            anchors.left: titleText.right
            anchors.leftMargin: label.gap
            anchors.verticalCenter: parent.verticalCenter
            width: Math.min(implicitWidth, Math.max(0, label.width - titleText.width - label.gap))
            elide: Text.ElideRight
            textFormat: Text.PlainText
            text: root.subtitle
            color: Theme.textPrimary
            font: Theme.body.regular
        }
    }
    Text {
        id: noteText
        anchors.right: parent.right
        anchors.rightMargin: 16
        anchors.verticalCenter: parent.verticalCenter
        text: root.note
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font: Theme.caption.regular
    }
    TapHandler {
        enabled: root.choosable
        onTapped: root.choose()
    }
}
