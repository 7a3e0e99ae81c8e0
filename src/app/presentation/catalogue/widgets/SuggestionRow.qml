import QtQuick
import Halora

// One suggestion under the search field: its icon and text, and at its end the cross that removes
// it, or a chevron when choosing it opens another screen.
Item {
    id: row

    required property int index
    property string label
    property string key
    property string icon
    property bool removable: false
    property bool opensScreen: false
    // Drawn as the list's keyboard position.
    property bool current: false

    signal chosen
    signal removed

    height: 44
    Accessible.role: Accessible.ListItem
    Accessible.name: label
    Accessible.onPressAction: row.chosen()

    Rectangle {
        readonly property bool keyed: row.current && FocusVisibility.shown
        anchors.fill: parent
        radius: 8
        color: keyed || hover.hovered ? Theme.surfaceMuted : "transparent"
        border.width: keyed ? 2 : 0
        border.color: Theme.primary
    }

    Item {
        id: choice
        anchors.left: parent.left
        anchors.right: remove.visible ? remove.left : parent.right
        height: parent.height

        AppIcon {
            id: glyph
            x: 12
            anchors.verticalCenter: parent.verticalCenter
            name: row.icon
            size: 18
            color: Theme.textMuted
        }
        Text {
            textFormat: Text.PlainText
            anchors.left: glyph.right
            anchors.leftMargin: 12
            anchors.right: chevron.visible ? chevron.left : parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            text: row.label
            elide: Text.ElideRight
            color: Theme.textPrimary
            font: Theme.body.regular
        }
        AppIcon {
            id: chevron
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            visible: row.opensScreen
            name: "chevron"
            size: 16
            color: Theme.textMuted
        }
        HoverHandler {
            id: hover
            cursorShape: Qt.PointingHandCursor
        }
        TapHandler {
            onTapped: row.chosen()
        }
    }

    ControlItem {
        id: remove
        objectName: "hapus" + row.objectName
        anchors.right: parent.right
        width: 44
        height: parent.height
        visible: row.removable
        activeFocusOnTab: row.removable
        Accessible.role: Accessible.Button
        Accessible.name: "Hapus \u201C" + row.label + "\u201D dari pencarian terakhir"
        Accessible.onPressAction: row.removed()
        Keys.onReturnPressed: row.removed()
        Keys.onEnterPressed: row.removed()
        Keys.onSpacePressed: row.removed()
        FocusRing {
            anchors.margins: 6
        }
        AppIcon {
            anchors.centerIn: parent
            name: "close"
            size: 16
            color: Theme.textMuted
        }
        TapHandler {
            onTapped: row.removed()
        }
    }
}
