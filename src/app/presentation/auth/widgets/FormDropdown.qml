pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// A drop-down in the look of the text fields: the label above the chosen item, the list opening
// below. A locked drop-down shows `lockedText` instead and does nothing.
Item {
    id: root

    property string label
    property var options: []
    property int currentIndex: -1
    property string placeholder: "Pilih"
    // Shown in place of the choice while the list cannot be used ("Memuat pilihan…").
    property string lockedText
    property bool enabledChoice: true
    readonly property bool locked: lockedText.length > 0

    signal chosen(int index)

    implicitHeight: 56
    implicitWidth: 280

    function openList() {
        if (!root.locked && root.enabledChoice && root.options.length > 0)
            list.open()
    }

    Rectangle {
        id: box
        anchors.fill: parent
        radius: 8
        color: root.locked ? Theme.surfaceMuted : Theme.surface
        border.width: root.activeFocus || list.opened ? 2 : 1
        border.color: root.activeFocus || list.opened ? Theme.primary : Theme.border
        opacity: root.enabledChoice ? 1 : 0.6

        Text {
            textFormat: Text.PlainText
            x: 14
            y: 6
            text: root.label
            color: list.opened ? Theme.primary : Theme.textMuted
            font: Theme.small.regular
        }
        Text {
            textFormat: Text.PlainText
            objectName: "pilihan"
            x: 14
            y: 24
            width: parent.width - 14 - 44
            elide: Text.ElideRight
            text: root.locked ? root.lockedText
                  : root.currentIndex >= 0 && root.currentIndex < root.options.length
                    ? root.options[root.currentIndex] : root.placeholder
            color: root.locked || root.currentIndex < 0 ? Theme.textMuted : Theme.textPrimary
            font: Theme.body.regular
        }
        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "chevron"
            size: 18
            rotation: 90
            visible: !root.locked
            color: Theme.textMuted
        }
    }

    activeFocusOnTab: !locked && enabledChoice
    Accessible.role: Accessible.ComboBox
    Accessible.name: root.label
    Accessible.description: root.locked ? root.lockedText : ""
    Accessible.onPressAction: root.openList()
    Keys.onReturnPressed: root.openList()
    Keys.onEnterPressed: root.openList()
    Keys.onSpacePressed: root.openList()

    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 11
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
        visible: root.activeFocus && FocusVisibility.shown
    }

    TapHandler {
        onTapped: {
            root.forceActiveFocus()
            root.openList()
        }
    }

    Popup {
        id: list
        y: root.height + 4
        width: root.width
        height: Math.min(view.contentHeight + 16, 280)
        padding: 8
        focus: true
        background: Rectangle {
            radius: 8
            color: Theme.surface
            border.width: 1
            border.color: Theme.border
        }
        ListView {
            id: view
            anchors.fill: parent
            clip: true
            model: root.options
            currentIndex: Math.max(0, root.currentIndex)
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                Accessible.name: "Gulir daftar"
            }
            keyNavigationEnabled: true
            focus: true
            Keys.onReturnPressed: view.option(view.currentIndex)
            Keys.onEnterPressed: view.option(view.currentIndex)
            function option(index) {
                list.close()
                root.chosen(index)
                root.forceActiveFocus()
            }
            delegate: Rectangle {
                id: row
                required property int index
                required property string modelData
                objectName: "opsi_" + modelData
                width: view.width
                height: 44
                radius: 6
                color: row.index === root.currentIndex
                       ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12)
                       : hover.hovered || view.currentIndex === row.index && view.activeFocus
                         ? Theme.surfaceMuted : "transparent"
                Text {
                    textFormat: Text.PlainText
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: parent.width - 24
                    elide: Text.ElideRight
                    text: row.modelData
                    color: Theme.textPrimary
                    font: row.index === root.currentIndex ? Theme.body.semiBold : Theme.body.regular
                }
                HoverHandler {
                    id: hover
                }
                TapHandler {
                    onTapped: view.option(row.index)
                }
            }
        }
    }
}
