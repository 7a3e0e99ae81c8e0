import QtQuick
import QtQuick.Controls.Basic
import Halora

// An icon button of the reader's bars, with its tooltip, which is also its accessible name.
// With a `label` it shows that text instead of the icon, as wide as the text needs. `ink` and
// `accent` follow the bar's colours.
Item {
    id: root

    property string icon
    // Path data of an icon only the reader draws; it takes the place of `icon`.
    property string glyph
    property string label
    property string tip
    property bool filled: false
    property bool checked: false
    property color ink: Theme.textPrimary
    property color accent: Theme.primary
    property color tint: root.ink

    signal activated

    implicitWidth: label.length > 0 ? labelText.implicitWidth + 24 : 44
    implicitHeight: 44
    activeFocusOnTab: visible
    Accessible.role: Accessible.Button
    Accessible.name: root.tip.length > 0 ? root.tip : root.label
    Accessible.checkable: root.checked
    Accessible.checked: root.checked
    Accessible.onPressAction: root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()
    Keys.onSpacePressed: root.activated()

    Rectangle {
        anchors.fill: parent
        radius: root.label.length > 0 ? 8 : width / 2
        color: root.checked ? root.accent : root.ink
        opacity: root.checked ? 0.2 : hover.hovered ? 0.08 : 0
    }
    Rectangle {
        anchors.fill: parent
        radius: root.label.length > 0 ? 8 : width / 2
        color: "transparent"
        border.color: root.accent
        border.width: 2
        visible: root.activeFocus
    }
    AppIcon {
        anchors.centerIn: parent
        visible: root.label.length === 0 && root.glyph.length === 0
        name: root.icon
        filled: root.filled
        color: root.tint
        Accessible.ignored: true
    }
    AppIcon {
        anchors.centerIn: parent
        visible: root.label.length === 0 && root.glyph.length > 0
        path: root.glyph
        color: root.tint
        Accessible.ignored: true
    }
    Text {
        textFormat: Text.PlainText
        id: labelText
        anchors.centerIn: parent
        visible: root.label.length > 0
        text: root.label
        color: root.accent
        font: Theme.body.semiBold
        Accessible.ignored: true
    }
    HoverHandler { id: hover }
    ToolTip.visible: (hover.hovered || root.activeFocus) && root.tip.length > 0
    ToolTip.text: root.tip
    ToolTip.delay: 500
    TapHandler {
        onTapped: root.activated()
    }
}
