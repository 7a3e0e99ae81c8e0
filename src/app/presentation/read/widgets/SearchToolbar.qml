import QtQuick
import QtQuick.Controls.Basic
import Halora

// The search bar of the reader. It tells the screen what happened through `event`, with the
// texts "onChanged", "Cancel Search", "noResultFound", "Clear Text", "Next Instance" and
// "Previous Instance".
Rectangle {
    id: root

    required property PdfView viewer
    property bool showTooltips: true
    property bool searching: false

    signal event(string name)

    function focusField() {
        field.forceActiveFocus()
    }

    implicitHeight: 56
    color: Theme.surface

    Connections {
        target: root.viewer
        function onSearchChanged() {
            if (root.searching && root.viewer.searchCompleted && root.viewer.searchTotal === 0)
                root.event("noResultFound")
        }
    }

    Row {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 8

        AppIcon {
            objectName: "tutupPencarian"
            anchors.verticalCenter: parent.verticalCenter
            name: "back"
            color: Theme.textPrimary
            TapHandler {
                onTapped: {
                    root.event("Cancel Search")
                    root.searching = false
                    field.clear()
                    root.viewer.clearSearch()
                }
            }
        }

        Rectangle {
            anchors.verticalCenter: parent.verticalCenter
            width: parent.width - 32 - results.width - 40 - parent.spacing * 4
            height: 40
            radius: 8
            color: Theme.surfaceMuted
            TextInput {
                id: field
                objectName: "kolomPencarian"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: 36
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                color: Theme.textPrimary
                font: Theme.body.regular
                onTextEdited: if (text.length > 0) root.event("onChanged")
                onAccepted: {
                    if (text.length === 0)
                        return
                    root.searching = true
                    root.viewer.search(text)
                }
                Text {
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: field.text.length === 0
                    text: "Pencarian..."
                    color: Theme.textMuted
                    font: field.font
                }
            }
            AppIcon {
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: field.text.length > 0
                name: "close"
                size: 18
                color: Theme.textMuted
                ToolTip.visible: root.showTooltips && clearHover.hovered
                ToolTip.text: "Hapus Teks"
                HoverHandler { id: clearHover }
                TapHandler {
                    onTapped: {
                        root.event("Clear Text")
                        field.clear()
                        root.viewer.clearSearch()
                        root.searching = false
                        field.forceActiveFocus()
                    }
                }
            }
        }

        BusyIndicator {
            anchors.verticalCenter: parent.verticalCenter
            width: 24
            height: 24
            visible: root.searching && !root.viewer.searchCompleted
            running: visible
        }

        Row {
            id: results
            anchors.verticalCenter: parent.verticalCenter
            spacing: 8
            visible: root.viewer.searchTotal > 0
            Text {
                objectName: "hasilPencarian"
                anchors.verticalCenter: parent.verticalCenter
                text: root.viewer.searchCurrent + " / " + root.viewer.searchTotal
                color: Theme.textPrimary
                font: Theme.caption.regular
            }
            AppButton {
                width: 110
                type: ButtonType.Text
                text: "Sebelumnya"
                onActivated: {
                    root.viewer.previousHit()
                    root.event("Previous Instance")
                }
            }
            AppButton {
                width: 110
                type: ButtonType.Text
                text: "Selanjutnya"
                onActivated: {
                    root.viewer.nextHit()
                    root.event("Next Instance")
                }
            }
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: Theme.border
    }
}
