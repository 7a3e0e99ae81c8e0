pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// "Metode Pembayaran": QRIS, or a virtual account at one of the five banks. Choosing closes the
// sheet and hands the choice on.
BottomSheet {
    id: sheet

    signal chosen(string metode, string bankCode)

    focus: true

    function choose(metode, bankCode) {
        close()
        chosen(metode, bankCode)
    }

    Column {
        width: parent.width
        Accessible.role: Accessible.Dialog
        Accessible.name: "Metode Pembayaran"
        spacing: 16

        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 40
            height: 4
            radius: 2
            color: Theme.border
        }

        Text {
            textFormat: Text.PlainText
            text: "Metode Pembayaran"
            color: Theme.textPrimary
            font: Theme.title.bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Rectangle {
            id: qris
            objectName: "metodeQris"
            width: parent.width
            height: 64
            radius: 12
            color: Theme.surface
            border.color: qris.activeFocus ? Theme.primary : Theme.border
            border.width: qris.activeFocus ? 2 : 1
            activeFocusOnTab: true
            focus: true
            Accessible.role: Accessible.Button
            Accessible.name: "QRIS. Scan dengan bank / e-wallet apa pun"
            Accessible.onPressAction: sheet.choose("QRIS", "")
            Keys.onReturnPressed: sheet.choose("QRIS", "")
            Keys.onEnterPressed: sheet.choose("QRIS", "")
            Keys.onSpacePressed: sheet.choose("QRIS", "")

            AppIcon {
                id: qrIcon
                x: 16
                anchors.verticalCenter: parent.verticalCenter
                name: "qr"
                color: Theme.primary
            }
            Column {
                anchors.left: qrIcon.right
                anchors.leftMargin: 12
                anchors.right: qrArrow.left
                anchors.verticalCenter: parent.verticalCenter
                Text {
                    textFormat: Text.PlainText
                    text: "QRIS"
                    color: Theme.textPrimary
                    font: Theme.body.semiBold
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    elide: Text.ElideRight
                    text: "Scan dengan bank / e-wallet apa pun"
                    color: Theme.textSecondary
                    font: Theme.caption.regular
                }
            }
            AppIcon {
                id: qrArrow
                anchors.right: parent.right
                anchors.rightMargin: 12
                anchors.verticalCenter: parent.verticalCenter
                name: "chevron"
                size: 20
                color: Theme.primary
            }
            TapHandler {
                onTapped: sheet.choose("QRIS", "")
            }
        }

        // The free amount's minimum is told at its field, while it is not met; a package has none.
        Text {
            textFormat: Text.PlainText
            text: "Virtual Account"
            color: Theme.textPrimary
            font: Theme.heading.semiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Flow {
            width: parent.width
            spacing: 8
            Repeater {
                model: ["BCA", "BNI", "BRI", "MANDIRI", "PERMATA"]
                delegate: Rectangle {
                    id: chip
                    required property string modelData
                    objectName: "bank" + modelData
                    width: label.implicitWidth + 32
                    height: 40
                    radius: 20
                    color: chip.activeFocus ? Theme.surfaceMuted : Theme.surface
                    border.color: chip.activeFocus ? Theme.primary : Theme.border
                    border.width: chip.activeFocus ? 2 : 1
                    activeFocusOnTab: true
                    Accessible.role: Accessible.Button
                    Accessible.name: "Virtual Account " + chip.modelData
                    Accessible.onPressAction: sheet.choose("VA", chip.modelData)
                    Keys.onReturnPressed: sheet.choose("VA", chip.modelData)
                    Keys.onEnterPressed: sheet.choose("VA", chip.modelData)
                    Keys.onSpacePressed: sheet.choose("VA", chip.modelData)
                    Text {
                        textFormat: Text.PlainText
                        id: label
                        anchors.centerIn: parent
                        text: chip.modelData
                        color: Theme.textPrimary
                        font: Theme.caption.semiBold
                    }
                    TapHandler {
                        onTapped: sheet.choose("VA", chip.modelData)
                    }
                }
            }
        }
    }
}
