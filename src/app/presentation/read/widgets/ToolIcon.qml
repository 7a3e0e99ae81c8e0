import QtQuick
import QtQuick.Controls.Basic
import Halora

// An icon button of the reader's bars, with its tooltip, which is also its accessible name.
Item {
    id: root

    property string icon
    property string tip
    property bool filled: false
    property color tint: Theme.textPrimary

    signal activated

    implicitWidth: 44
    implicitHeight: 44
    activeFocusOnTab: visible
    Accessible.role: Accessible.Button
    Accessible.name: root.tip
    Accessible.onPressAction: root.activated()
    Keys.onReturnPressed: root.activated()
    Keys.onEnterPressed: root.activated()
    Keys.onSpacePressed: root.activated()

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.textPrimary
        opacity: hover.hovered ? 0.08 : 0
    }
    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: "transparent"
        border.color: Theme.primary
        border.width: 2
        visible: root.activeFocus
    }
    AppIcon {
        anchors.centerIn: parent
        name: root.icon
        filled: root.filled
        color: root.tint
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
