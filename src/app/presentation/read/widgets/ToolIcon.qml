import QtQuick
import QtQuick.Controls.Basic
import Halora

// An icon button of the reader's bars, with its tooltip.
Item {
    id: root

    property string icon
    property string tip
    property bool filled: false
    property color tint: Theme.textPrimary

    signal activated

    implicitWidth: 44
    implicitHeight: 44

    Rectangle {
        anchors.fill: parent
        radius: width / 2
        color: Theme.textPrimary
        opacity: hover.hovered ? 0.08 : 0
    }
    AppIcon {
        anchors.centerIn: parent
        name: root.icon
        filled: root.filled
        color: root.tint
    }
    HoverHandler { id: hover }
    ToolTip.visible: hover.hovered && root.tip.length > 0
    ToolTip.text: root.tip
    ToolTip.delay: 500
    TapHandler {
        onTapped: root.activated()
    }
}
