import QtQuick
import Halora

// A publication year: digits only, at most four, never a year after this one. An edit that would
// break that is refused and the previous text stays.
Rectangle {
    id: field

    property string text
    property string hint
    property KatalogFilter filter: null
    property alias input: input

    signal edited(string text)

    implicitHeight: 48
    implicitWidth: 120
    radius: 12
    color: Theme.surfaceMuted
    border.width: input.activeFocus ? 2 : 0
    border.color: Theme.primary

    TextInput {
        id: input
        anchors.fill: parent
        anchors.leftMargin: 16
        anchors.rightMargin: 16
        verticalAlignment: TextInput.AlignVCenter
        text: field.text
        maximumLength: 4
        inputMethodHints: Qt.ImhDigitsOnly
        color: Theme.textPrimary
        selectionColor: Theme.primary
        font: Theme.body.regular
        activeFocusOnTab: true
        Accessible.role: Accessible.EditableText
        Accessible.name: field.hint
        onTextEdited: {
            if (!field.filter || field.filter.acceptsTahun(text, 0)) {
                field.text = text
                field.edited(text)
            } else {
                const keep = field.text
                text = keep
            }
        }

        Text {
            textFormat: Text.PlainText
            anchors.fill: parent
            verticalAlignment: Text.AlignVCenter
            visible: input.text.length === 0
            text: field.hint
            color: Theme.textMuted
            font: Theme.body.regular
        }
    }
}
