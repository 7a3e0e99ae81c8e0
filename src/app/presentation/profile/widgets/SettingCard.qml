import QtQuick
import Halora

// One full-width entry of the settings list. An entry that opens a screen is a button that Tab
// reaches; one that holds its own control (the theme switch) leaves the keys to that control.
ControlItem {
    id: root

    property string icon
    property string title
    property string trailingText
    property bool danger: false
    property bool showArrow: true

    signal activated

    implicitHeight: 52
    activeFocusOnTab: showArrow
    Accessible.role: showArrow ? Accessible.Button : Accessible.StaticText
    Accessible.name: trailingText.length > 0 ? title + ", " + trailingText : title
    Accessible.ignored: !showArrow
    Accessible.onPressAction: if (showArrow) activated()
    Keys.onReturnPressed: if (showArrow) activated()
    Keys.onEnterPressed: if (showArrow) activated()
    Keys.onSpacePressed: if (showArrow) activated()

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: Theme.textPrimary
        opacity: tap.pressed ? 0.06 : 0
    }
    AppIcon {
        id: glyph
        anchors.left: parent.left
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        name: root.icon
        size: 22
        color: root.danger ? Theme.danger : Theme.textPrimary
    }
    Text {
        textFormat: Text.PlainText
        anchors.left: glyph.right
        anchors.leftMargin: 14
        anchors.right: trailing.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: root.title
        elide: Text.ElideRight
        color: root.danger ? Theme.danger : Theme.textPrimary
        font: Theme.body.bold
    }
    Row {
        id: trailing
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            visible: root.trailingText.length > 0
            text: root.trailingText
            color: Theme.textSecondary
            font: Theme.small.regular
        }
        AppIcon {
            visible: root.showArrow
            name: "chevron"
            size: 16
            color: Theme.textMuted
        }
    }
    FocusRing {
        gap: 1
    }
    TapHandler {
        id: tap
        enabled: root.showArrow
        onTapped: root.activated()
    }
}
