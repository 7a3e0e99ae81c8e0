import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Halora

// The search bar of the reader. It tells the screen what happened through `event`, with the
// texts "onChanged", "Cancel Search", "noResultFound", "Clear Text", "Next Instance" and
// "Previous Instance". Enter on the text searched already goes to the next hit, Shift+Enter to
// the previous one. It fits any width: where the buttons' texts do not fit, they are icons with
// their texts as tooltips.
Rectangle {
    id: root

    required property PdfView viewer
    property ReadColors colors: ReadColors {}
    property bool showTooltips: true
    property bool searching: false
    // The text of the search shown, so that Enter on it again moves through its hits.
    property string searchedText: ""
    readonly property bool wide: width >= 720
    readonly property bool running: root.searching && root.viewer.searching

    signal event(string name)

    function focusField() {
        field.forceActiveFocus()
    }
    function nextHit() {
        if (root.viewer.searchTotal === 0)
            return
        root.viewer.clearSelection()
        root.viewer.nextHit()
        root.event("Next Instance")
    }
    function previousHit() {
        if (root.viewer.searchTotal === 0)
            return
        root.viewer.previousHit()
        root.event("Previous Instance")
    }
    function submit(backwards: bool) {
        if (field.text.length === 0)
            return
        if (root.searching && field.text === root.searchedText) {
            if (backwards)
                root.previousHit()
            else
                root.nextHit()
            return
        }
        root.searching = true
        root.searchedText = field.text
        root.viewer.search(field.text)
    }
    function reset() {
        root.searching = false
        root.searchedText = ""
        root.viewer.clearSearch()
    }

    implicitHeight: 56
    color: root.colors.surface

    Connections {
        target: root.viewer
        function onSearchChanged() {
            if (root.searching && root.viewer.searchCompleted && !root.viewer.searchCancelled
                    && root.viewer.searchTotal === 0)
                root.event("noResultFound")
        }
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        spacing: 4

        ToolIcon {
            objectName: "tutupPencarian"
            ink: root.colors.text
            accent: root.colors.primary
            icon: "back"
            tip: "Tutup pencarian"
            onActivated: {
                root.event("Cancel Search")
                field.clear()
                root.reset()
            }
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.minimumWidth: 72
            Layout.preferredHeight: 40
            radius: 8
            color: root.colors.surfaceMuted
            TextInput {
                id: field
                objectName: "kolomPencarian"
                anchors.fill: parent
                anchors.leftMargin: 12
                anchors.rightMargin: clearIcon.visible ? 36 : 12
                verticalAlignment: TextInput.AlignVCenter
                clip: true
                color: root.colors.text
                font: Theme.body.regular
                Accessible.role: Accessible.EditableText
                Accessible.name: "Pencarian"
                onTextEdited: if (text.length > 0) root.event("onChanged")
                Keys.onReturnPressed: event => root.submit((event.modifiers & Qt.ShiftModifier) !== 0)
                Keys.onEnterPressed: event => root.submit((event.modifiers & Qt.ShiftModifier) !== 0)
                Text {
                    textFormat: Text.PlainText
                    anchors.fill: parent
                    verticalAlignment: Text.AlignVCenter
                    visible: field.text.length === 0
                    text: "Pencarian..."
                    elide: Text.ElideRight
                    color: root.colors.textMuted
                    font: field.font
                }
            }
            AppIcon {
                id: clearIcon
                objectName: "hapusTeks"
                anchors.right: parent.right
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                visible: field.text.length > 0
                name: "close"
                size: 18
                color: root.colors.textMuted
                ToolTip.visible: root.showTooltips && clearHover.hovered
                ToolTip.text: "Hapus Teks"
                HoverHandler { id: clearHover }
                TapHandler {
                    onTapped: {
                        root.event("Clear Text")
                        field.clear()
                        root.reset()
                        field.forceActiveFocus()
                    }
                }
            }
        }

        BusyIndicator {
            Layout.preferredWidth: 24
            Layout.preferredHeight: 24
            visible: root.running && root.wide
            running: visible
        }

        // How far a search of a book whose text is not known yet has come.
        Text {
            textFormat: Text.PlainText
            objectName: "kemajuanPencarian"
            visible: root.running
            text: (root.wide ? "Mencari… " : "") + root.viewer.searchedPages + " / "
                  + root.viewer.pageCount
            color: root.colors.textSecondary
            font: Theme.caption.regular
        }

        ToolIcon {
            objectName: "batalkanPencarian"
            ink: root.colors.text
            accent: root.colors.primary
            visible: root.running
            icon: "close"
            tip: "Hentikan pencarian"
            onActivated: root.viewer.stopSearch()
        }

        Text {
            textFormat: Text.PlainText
            objectName: "hasilPencarian"
            visible: root.viewer.searchTotal > 0 && (root.wide || !root.running)
            text: root.viewer.searchCurrent + " / " + root.viewer.searchTotal
            color: root.colors.text
            font: Theme.caption.regular
        }

        ToolIcon {
            objectName: "hasilSebelumnya"
            ink: root.colors.text
            accent: root.colors.primary
            visible: root.viewer.searchTotal > 0
            glyph: root.wide ? "" : "M6 15 L12 9 L18 15"
            label: root.wide ? "Sebelumnya" : ""
            tip: root.wide ? "" : "Sebelumnya"
            onActivated: root.previousHit()
        }
        ToolIcon {
            objectName: "hasilSelanjutnya"
            ink: root.colors.text
            accent: root.colors.primary
            visible: root.viewer.searchTotal > 0
            glyph: root.wide ? "" : "M6 9 L12 15 L18 9"
            label: root.wide ? "Selanjutnya" : ""
            tip: root.wide ? "" : "Selanjutnya"
            onActivated: root.nextHit()
        }
    }

    Rectangle {
        anchors.bottom: parent.bottom
        width: parent.width
        height: 1
        color: root.colors.border
    }
}
