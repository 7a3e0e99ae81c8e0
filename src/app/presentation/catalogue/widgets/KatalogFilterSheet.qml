import QtQuick
import QtQuick.Controls.Basic
import Halora

// "Filter": language, publication years and "borrowable only". Each control writes into the
// filter at once; "Terapkan" applies it, "Reset" clears all but the sort and applies that.
// Closed any other way, what was set waits, unapplied, for the next request.
BottomSheet {
    id: sheet
    objectName: "filterSheet"

    property KatalogFilter filter: null

    signal apply

    focus: true

    Column {
        width: parent.width
        spacing: 16

        Item {
            width: parent.width
            height: title.height
            Text {
                textFormat: Text.PlainText
                id: title
                text: "Filter"
                color: Theme.textPrimary
                font: Theme.title.semiBold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            AppButton {
                objectName: "tombolReset"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 96
                type: ButtonType.Text
                text: "Reset"
                onActivated: {
                    if (sheet.filter)
                        sheet.filter.reset()
                    sheet.close()
                    sheet.apply()
                }
            }
        }

        FormDropdown {
            objectName: "pilihBahasa"
            width: parent.width
            label: "Bahasa"
            options: sheet.filter ? sheet.filter.bahasaChoices : ["Semua bahasa"]
            currentIndex: sheet.filter ? sheet.filter.bahasaIndex : 0
            onChosen: index => {
                if (sheet.filter)
                    sheet.filter.bahasaIndex = index
            }
        }

        Text {
            textFormat: Text.PlainText
            text: "Tahun Terbit"
            color: Theme.textPrimary
            font: Theme.body.semiBold
        }
        Row {
            width: parent.width
            spacing: 12
            TahunField {
                objectName: "tahunDari"
                filter: sheet.filter
                width: (parent.width - 12) / 2
                hint: "Dari"
                text: sheet.filter ? sheet.filter.tahunDari : ""
                onEdited: value => {
                    if (sheet.filter)
                        sheet.filter.tahunDari = value
                }
            }
            TahunField {
                objectName: "tahunSampai"
                filter: sheet.filter
                width: (parent.width - 12) / 2
                hint: "Sampai"
                text: sheet.filter ? sheet.filter.tahunSampai : ""
                onEdited: value => {
                    if (sheet.filter)
                        sheet.filter.tahunSampai = value
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            visible: sheet.filter !== null && sheet.filter.tahunTerbalik
            wrapMode: Text.WordWrap
            text: "Tahun \"Dari\" lebih besar dari \"Sampai\": tidak ada buku yang cocok."
            color: Theme.danger
            font: Theme.caption.regular
        }

        AppSwitch {
            objectName: "hanyaBisaDipinjam"
            width: parent.width
            text: "Hanya yang bisa dipinjam"
            checked: sheet.filter !== null && sheet.filter.bisaDipinjam
            onToggled: on => {
                if (sheet.filter)
                    sheet.filter.bisaDipinjam = on
            }
        }

        AppButton {
            objectName: "tombolTerapkan"
            width: parent.width
            text: "Terapkan"
            onActivated: {
                sheet.close()
                sheet.apply()
            }
        }
    }
}
