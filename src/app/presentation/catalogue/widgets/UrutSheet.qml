pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// "Urutkan": one row per sort key; choosing one sets it, closes the sheet and applies it.
BottomSheet {
    id: sheet
    objectName: "urutSheet"

    property KatalogFilter filter: null

    signal apply

    focus: true

    Column {
        width: parent.width
        spacing: 4
        Text {
            textFormat: Text.PlainText
            text: "Urutkan"
            color: Theme.textPrimary
            font: Theme.title.semiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Repeater {
            model: ["judul", "terbaru", "terpopuler"]
            delegate: RadioButton {
                id: choice
                required property string modelData
                objectName: "urut_" + modelData
                width: parent ? parent.width : 0
                text: sheet.filter ? sheet.filter.labelUrut(choice.modelData) : ""
                checked: sheet.filter !== null && sheet.filter.urut === choice.modelData
                font: Theme.body.regular
                palette.windowText: Theme.textPrimary
                onClicked: {
                    if (sheet.filter)
                        sheet.filter.urut = choice.modelData
                    sheet.close()
                    sheet.apply()
                }
            }
        }
    }
}
