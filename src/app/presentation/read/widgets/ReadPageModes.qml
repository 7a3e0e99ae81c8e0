pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halora

// The choice of how pages are coloured: as printed, light on dark for reading at night, or on
// warm paper.
Popup {
    id: root

    property string mode: "normal"
    property ReadColors colors: ReadColors {}

    signal chosen(string mode)

    padding: 8
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside

    background: Rectangle {
        radius: 12
        color: root.colors.surface
        border.color: root.colors.border
    }

    Column {
        spacing: 2
        Text {
            textFormat: Text.PlainText
            leftPadding: 8
            height: 32
            verticalAlignment: Text.AlignVCenter
            text: "Warna halaman"
            color: root.colors.textSecondary
            font: Theme.caption.semiBold
        }
        Repeater {
            model: [
                { mode: "normal", label: "Normal", paper: "#ffffff", ink: "#202020" },
                { mode: "night", label: "Malam", paper: "#1e1e1e", ink: "#dedede" },
                { mode: "sepia", label: "Sepia", paper: "#f4ecd8", ink: "#463426" }
            ]
            delegate: Item {
                id: option
                required property var modelData
                readonly property bool selected: root.mode === option.modelData.mode

                objectName: "modeHalaman_" + option.modelData.mode
                width: 200
                height: 44
                activeFocusOnTab: true
                Accessible.role: Accessible.RadioButton
                Accessible.name: option.modelData.label
                Accessible.checkable: true
                Accessible.checked: option.selected
                Accessible.onPressAction: root.chosen(option.modelData.mode)
                Keys.onReturnPressed: root.chosen(option.modelData.mode)
                Keys.onEnterPressed: root.chosen(option.modelData.mode)
                Keys.onSpacePressed: root.chosen(option.modelData.mode)

                Rectangle {
                    anchors.fill: parent
                    radius: 8
                    color: option.selected ? root.colors.primary : root.colors.text
                    opacity: option.selected ? 0.14 : hover.hovered || option.activeFocus ? 0.06 : 0
                }
                // A sample of the paper with a letter in its ink.
                Rectangle {
                    id: swatch
                    x: 8
                    anchors.verticalCenter: parent.verticalCenter
                    width: 28
                    height: 28
                    radius: 6
                    color: option.modelData.paper
                    border.color: root.colors.border
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: "A"
                        color: option.modelData.ink
                        font: Theme.body.semiBold
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.left: swatch.right
                    anchors.leftMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    text: option.modelData.label
                    color: option.selected ? root.colors.primary : root.colors.text
                    font: option.selected ? Theme.body.semiBold : Theme.body.regular
                }
                HoverHandler { id: hover }
                TapHandler {
                    // Taken for itself on press, so that a page thumbnail under the menu never
                    // sees the click.
                    gesturePolicy: TapHandler.ReleaseWithinBounds
                    onTapped: root.chosen(option.modelData.mode)
                }
            }
        }
    }
}
