import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/token": the member's token balance, voucher redemption, where vouchers come from, and the
// way to buy tokens with money.
ScrollPage {
    id: page
    objectName: "tokenPage"

    readonly property TokenController controller: App.screens.token(page)

    Component.onCompleted: kode.forceFocus()

    title: "Isi Token"

    Text {
        objectName: "saldoToken"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        textFormat: Text.StyledText
        text: "Token Halora Anda <b><font color=\"" + Theme.primary + "\">"
              + App.session.tokenBalance + "</font></b>"
        color: Theme.textPrimary
        font: Theme.heading.regular
        Accessible.role: Accessible.StaticText
        Accessible.name: "Token Halora Anda " + App.session.tokenBalance
    }

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200
        height: 200 * (implicitWidth > 0 ? implicitHeight / implicitWidth : 0.75)
        source: AppAssets.url("illustrations/token.svg")
        sourceSize.width: 400
        fillMode: Image.PreserveAspectFit
        Accessible.ignored: true
    }

    Text {
        textFormat: Text.PlainText
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Tambah Token Halora"
        color: Theme.textPrimary
        font: Theme.title.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(260, parent.width)
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "Redeem voucher Anda sekarang untuk menyewa buku-buku favorit Anda."
        color: Theme.textSecondary
        font: Theme.caption.regular
    }

    AppTextField {
        id: kode
        objectName: "kodeVoucher"
        width: parent.width
        label: "Kode Voucher"
        text: page.controller.kode
        onEdited: text => page.controller.onChanged(text)
        onSubmitted: page.controller.submit()
    }

    AppButton {
        objectName: "tombolRedeem"
        width: parent.width
        text: "Redeem Voucher"
        buttonState: page.controller.redeemState
        onActivated: page.controller.redeem()
    }

    AppButton {
        objectName: "tombolBeliToken"
        width: parent.width
        type: ButtonType.Outlined
        text: "Beli Token dengan Uang"
        onActivated: Router.push(Routes.buyToken)
    }

    Text {
        textFormat: Text.PlainText
        id: caraVoucher
        objectName: "caraVoucher"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        text: "Bagaimana cara mendapatkan Voucher?"
        color: Theme.primary
        font: Theme.caption.medium
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: text
        Accessible.onPressAction: sources.open()
        Keys.onReturnPressed: sources.open()
        Keys.onEnterPressed: sources.open()
        Keys.onSpacePressed: sources.open()
        Rectangle {
            anchors.centerIn: parent
            width: parent.contentWidth + 16
            height: parent.height + 8
            radius: 6
            color: "transparent"
            border.color: Theme.primary
            visible: caraVoucher.activeFocus && FocusVisibility.shown
        }
        TapHandler {
            onTapped: sources.open()
        }
    }

    VoucherSourceSheet {
        id: sources
        controller: page.controller
    }
}
