import QtQuick
import Halora

// The virtual account to pay to: its bank, the number with a copy button, and what to do.
Rectangle {
    id: vaCard

    required property TopupDetailController controller
    height: va.implicitHeight + 32
    radius: 12
    color: Theme.surface
    border.color: Theme.border
    readonly property bool hasNumber: vaCard.controller.vaNumber !== "-"

    Column {
        id: va
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 8
        Text {
            textFormat: Text.PlainText
            text: vaCard.controller.vaTitle
            color: Theme.textSecondary
            font: Theme.caption.semiBold
        }
        Row {
            width: parent.width
            spacing: 8
            Text {
                textFormat: Text.PlainText
                objectName: "nomorVa"
                width: parent.width - copy.width - 8
                anchors.verticalCenter: parent.verticalCenter
                wrapMode: Text.WrapAnywhere
                text: vaCard.controller.vaNumber
                color: Theme.textPrimary
                font: Theme.display.bold
                Accessible.role: Accessible.StaticText
                Accessible.name: "Nomor virtual account " + text
            }
            AppIcon {
                id: copy
                objectName: "salinVa"
                anchors.verticalCenter: parent.verticalCenter
                name: "copy"
                color: Theme.primary
                opacity: vaCard.hasNumber ? 1 : 0.4
                activeFocusOnTab: vaCard.hasNumber
                Accessible.role: Accessible.Button
                Accessible.name: "Salin nomor VA"
                Accessible.onPressAction: vaCard.controller.copyVaNumber()
                Keys.onReturnPressed: vaCard.controller.copyVaNumber()
                Keys.onEnterPressed: vaCard.controller.copyVaNumber()
                Keys.onSpacePressed: vaCard.controller.copyVaNumber()
                Rectangle {
                    anchors.fill: parent
                    anchors.margins: -6
                    radius: 8
                    color: "transparent"
                    border.color: Theme.primary
                    border.width: 2
                    visible: copy.activeFocus && FocusVisibility.shown
                }
                TapHandler {
                    onTapped: vaCard.controller.copyVaNumber()
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            wrapMode: Text.WordWrap
            text: vaCard.hasNumber
                  ? "Transfer tepat sejumlah total ke nomor VA di atas."
                  : "Nomor virtual account belum tersedia. Tekan \"Cek Status Pembayaran\" untuk memuatnya lagi, atau buat pesanan baru."
            color: vaCard.hasNumber ? Theme.textSecondary : Theme.danger
            font: Theme.caption.regular
        }
    }
}
