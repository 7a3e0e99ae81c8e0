pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halora

// The reader's tools a narrow window has no room for on its bars, listed under the bar's "more"
// button. It opens on its first entry; the arrows move, Enter or Space chooses, Escape closes.
Popup {
    id: root

    // Each entry: { key, label, icon or glyph, and `checked` for a tool that is on or off }.
    property var entries: []
    property ReadColors colors: ReadColors {}

    signal chosen(string key)

    padding: 6
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    onOpened: {
        list.currentIndex = 0
        list.forceActiveFocus()
    }

    background: Rectangle {
        radius: 12
        color: root.colors.surface
        border.color: root.colors.border
    }

    ListView {
        id: list
        objectName: "menuLainnya"
        implicitWidth: 248
        implicitHeight: contentHeight
        interactive: false
        focus: true
        keyNavigationEnabled: true
        keyNavigationWraps: true
        highlightMoveDuration: 0
        model: root.entries
        Accessible.role: Accessible.PopupMenu
        Accessible.name: "Menu lainnya"

        function chooseCurrent() {
            if (list.currentIndex >= 0 && list.currentIndex < root.entries.length)
                root.chosen(root.entries[list.currentIndex].key)
        }
        Keys.onReturnPressed: list.chooseCurrent()
        Keys.onEnterPressed: list.chooseCurrent()
        Keys.onSpacePressed: list.chooseCurrent()

        delegate: Item {
            id: entry
            required property var modelData
            required property int index
            readonly property bool keyed: entry.ListView.isCurrentItem && list.activeFocus
            readonly property bool checkable: entry.modelData.checked !== undefined

            objectName: "menuLainnya_" + entry.modelData.key
            width: ListView.view.width
            height: 44
            Accessible.role: Accessible.MenuItem
            Accessible.name: entry.modelData.label
            Accessible.checkable: entry.checkable
            Accessible.checked: entry.checkable && entry.modelData.checked
            Accessible.focused: entry.keyed
            Accessible.onPressAction: root.chosen(entry.modelData.key)

            Rectangle {
                anchors.fill: parent
                radius: 8
                color: root.colors.text
                opacity: hover.hovered || entry.keyed ? 0.08 : 0
            }
            Rectangle {
                anchors.fill: parent
                radius: 8
                color: "transparent"
                border.width: 2
                border.color: root.colors.primary
                visible: entry.keyed
            }
            AppIcon {
                id: glyph
                x: 12
                anchors.verticalCenter: parent.verticalCenter
                name: entry.modelData.icon ?? ""
                path: entry.modelData.glyph ?? ""
                size: 20
                color: root.colors.text
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                anchors.left: glyph.right
                anchors.leftMargin: 12
                anchors.right: check.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: entry.modelData.label
                elide: Text.ElideRight
                color: root.colors.text
                font: Theme.body.regular
                Accessible.ignored: true
            }
            AppIcon {
                id: check
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                visible: entry.checkable && entry.modelData.checked
                path: "M5 12.5 L10 17 L19 7"
                size: 18
                color: root.colors.primary
                Accessible.ignored: true
            }
            HoverHandler { id: hover }
            TapHandler {
                // Taken on press, so that nothing under the menu sees the click.
                gesturePolicy: TapHandler.ReleaseWithinBounds
                onTapped: root.chosen(entry.modelData.key)
            }
        }
    }
}
