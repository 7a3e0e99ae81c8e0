pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/buy-token": a token package or a free amount, then the payment method.
ScrollPage {
    id: page
    objectName: "buyTokenPage"

    readonly property BuyTokenController controller: App.screens.buyToken(page)
    // The package the method sheet is open for; -1 for the free amount.
    property int chosenRow: -1
    // What the order on its way is for, as chosenRow.
    property int orderedRow: -1

    function chooseMethod(row) {
        chosenRow = row
        methods.open()
    }

    title: "Beli Token"

    Rectangle {
        objectName: "kartuSaldo"
        width: parent.width
        height: 76
        radius: 12
        color: Theme.surface
        border.color: Theme.border
        Accessible.role: Accessible.StaticText
        Accessible.name: "Saldo Token Anda " + saldo.text + " token"

        AppIcon {
            id: wallet
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            name: "wallet"
            size: 28
            color: Theme.primary
        }
        Column {
            anchors.left: wallet.right
            anchors.leftMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            Text {
                textFormat: Text.PlainText
                text: "Saldo Token Anda"
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
            Row {
                spacing: 4
                Text {
                    textFormat: Text.PlainText
                    id: saldo
                    objectName: "saldoToken"
                    text: App.session.tokenBalance.length > 0 ? App.session.tokenBalance : "0"
                    color: Theme.primary
                    font: Theme.display.bold
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.baseline: saldo.baseline
                    text: "token"
                    color: Theme.textSecondary
                    font: Theme.caption.regular
                }
            }
        }
    }

    Text {
        textFormat: Text.PlainText
        text: "Pilih Paket"
        color: Theme.textPrimary
        font: Theme.heading.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    LoadStateView {
        width: parent.width
        state: page.controller.packagesState
        onRetry: page.controller.loadPaket()
    }
    Text {
        textFormat: Text.PlainText
        objectName: "paketKosong"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: page.controller.packagesState.done
                 && page.controller.packages.count === 0
        text: "Belum ada paket tersedia"
        color: Theme.textSecondary
        font: Theme.body.regular
    }
    Column {
        width: parent.width
        spacing: 10
        visible: page.controller.packagesState.done
        Repeater {
            model: page.controller.packages
            delegate: PaketCard {
                required property int index
                required jumlahToken
                required masaAktif
                required harga
                objectName: "paket" + index
                width: parent ? parent.width : 0
                busy: page.controller.ordering && page.orderedRow === index
                onChosen: page.chooseMethod(index)
            }
        }
    }

    Row {
        width: parent.width
        spacing: 12
        AppDivider {
            anchors.verticalCenter: parent.verticalCenter
            width: (parent.width - atau.width - 24) / 2
        }
        Text {
            textFormat: Text.PlainText
            id: atau
            text: "atau"
            color: Theme.textMuted
            font: Theme.caption.regular
        }
        AppDivider {
            anchors.verticalCenter: parent.verticalCenter
            width: (parent.width - atau.width - 24) / 2
        }
    }

    Rectangle {
        width: parent.width
        height: custom.implicitHeight + 32
        radius: 12
        color: Theme.surface
        border.color: Theme.border

        Column {
            id: custom
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 12

            Text {
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.WordWrap
                text: "Jumlah Token Yang Akan Dibeli"
                color: Theme.textPrimary
                font: Theme.body.semiBold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            AppTextField {
                id: jumlah
                objectName: "jumlahToken"
                width: parent.width
                label: "Jumlah token"
                suffix: "token"
                inputMethodHints: Qt.ImhDigitsOnly
                error: page.controller.customError.length > 0
                errorText: page.controller.customError
                onEdited: text => page.controller.setCustomText(text)
                onSubmitted: if (page.controller.customValid) page.chooseMethod(-1)
            }
            Text {
                objectName: "hargaCustom"
                textFormat: Text.StyledText
                text: "Harga <b><font color=\"" + Theme.primary + "\">"
                      + (page.controller.customRupiah) + "</font></b>"
                color: Theme.textSecondary
                font: Theme.body.regular
                Accessible.role: Accessible.StaticText
                Accessible.name: "Harga " + (page.controller.customRupiah)
            }
            Text {
                objectName: "hargaPerToken"
                textFormat: Text.PlainText
                width: parent.width
                wrapMode: Text.WordWrap
                visible: text.length > 0
                text: page.controller.perTokenText
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
            AppButton {
                objectName: "tombolMetode"
                width: parent.width
                text: "Pilih Metode Pembayaran"
                buttonState: !page.controller.customValid
                             ? ButtonState.Disable
                             : (page.controller.ordering && page.orderedRow === -1 ? ButtonState.Loading : ButtonState.Enable)
                onActivated: page.chooseMethod(-1)
            }
        }
    }

    PaymentMethodSheet {
        id: methods
        onChosen: (metode, bankCode) => {
            if (!page.controller.ordering)
                page.orderedRow = page.chosenRow
            if (page.chosenRow >= 0)
                page.controller.submitTopup(page.chosenRow, metode, bankCode)
            else
                page.controller.submitCustomTopup(metode, bankCode)
        }
    }
}
