pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// Where vouchers can be had: the member's own library first, then the service's list.
BottomSheet {
    id: sheet

    required property TokenController controller

    dismissable: false
    // The sheet is not dragged or tapped away, but Escape still closes it.
    closePolicy: Popup.CloseOnEscape
    onOpened: batal.forceActiveFocus()
    focus: true
    sheetHeight: parent ? parent.height * 0.75 : 600


    Column {
        width: parent.width
        Accessible.role: Accessible.Dialog
        Accessible.name: "Cara mendapatkan Voucher"
        spacing: 16

        Text {
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.WordWrap
            text: "Anda bisa mendapatkan Voucher Token Halora melalui beberapa platform dibawah"
            color: Theme.textPrimary
            font: Theme.body.medium
        }

        ListView {
            id: list
            objectName: "daftarSumberVoucher"
            width: parent.width
            height: Math.max(64, sheet.availableHeight - y - batal.height - 32)
            clip: true
            spacing: 12
            model: sheet.controller.sources
            ScrollBar.vertical: ScrollBar {
                Accessible.name: "Gulir daftar"
            }
            delegate: Rectangle {
                id: card
                required property int index
                required property string judul
                required property url gambar
                required property string link

                width: ListView.view.width
                height: 64
                radius: 12
                color: Theme.surface
                border.color: card.activeFocus ? Theme.primary : Theme.border
                border.width: card.activeFocus ? 2 : 1
                activeFocusOnTab: true
                onActiveFocusChanged: if (activeFocus) ListView.view.positionViewAtIndex(index, ListView.Contain)
                Accessible.role: Accessible.Link
                Accessible.name: card.judul
                Accessible.onPressAction: sheet.controller.openSource(card.link)
                Keys.onReturnPressed: sheet.controller.openSource(card.link)
                Keys.onEnterPressed: sheet.controller.openSource(card.link)
                Keys.onSpacePressed: sheet.controller.openSource(card.link)

                Image {
                    id: icon
                    x: 12
                    anchors.verticalCenter: parent.verticalCenter
                    width: 40
                    height: 40
                    source: card.gambar
                    sourceSize.width: 80
                    sourceSize.height: 80
                    fillMode: Image.PreserveAspectFit
                    asynchronous: true
                    Accessible.ignored: true
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.left: icon.right
                    anchors.leftMargin: 12
                    anchors.right: arrow.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.judul
                    elide: Text.ElideRight
                    color: Theme.textPrimary
                    font: Theme.body.medium
                }
                AppIcon {
                    id: arrow
                    anchors.right: parent.right
                    anchors.rightMargin: 12
                    anchors.verticalCenter: parent.verticalCenter
                    name: "chevron"
                    size: 20
                    color: Theme.primary
                }
                TapHandler {
                    onTapped: sheet.controller.openSource(card.link)
                }
            }
        }

        AppButton {
            id: batal
            objectName: "tombolBatalVoucher"
            width: parent.width
            type: ButtonType.Outlined
            text: "Batal"
            onActivated: sheet.close()
        }
    }
}
