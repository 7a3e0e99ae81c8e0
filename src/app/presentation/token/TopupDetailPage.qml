import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/topup-detail": one payment, followed until the service reports it paid, expired or failed.
ScrollPage {
    id: page
    objectName: "topupDetailPage"

    required property string topupId
    readonly property TopupDetailController controller: App.screens.topupDetail(page, page.topupId)

    readonly property bool hasTopup: controller.state.done
    readonly property int status: controller.status
    readonly property bool paid: status === PaymentStatus.Paid
    readonly property bool pending: status === PaymentStatus.Pending
    readonly property bool ended: paid || status === PaymentStatus.Expired || status === PaymentStatus.Failed
    readonly property bool qris: controller.qris

    title: "Pembayaran"

    overlay: [
        LoadStateView {
            objectName: "pembayaranBelumTerbaca"
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 420)
            state: page.controller.state
            onRetry: page.controller.reload()
        }
    ]

    flickable.visible: page.hasTopup

    StatusBanner {
        objectName: "statusPembayaran"
        width: parent.width
        status: page.status
        label: page.controller.statusText
        timeLeft: page.controller.timeLeft
        deadline: page.controller.deadlineText
    }

    // The receipt.
    Rectangle {
        width: parent.width
        height: receipt.implicitHeight + 32
        radius: 12
        color: Theme.surface
        border.color: Theme.border

        Column {
            id: receipt
            x: 16
            y: 16
            width: parent.width - 32
            spacing: 8
            Text {
                textFormat: Text.PlainText
                text: "Total Pembayaran"
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
            Text {
                textFormat: Text.PlainText
                objectName: "totalPembayaran"
                text: page.controller.totalText
                color: Theme.textPrimary
                font: Theme.display.bold
                Accessible.role: Accessible.StaticText
                Accessible.name: "Total Pembayaran " + text
            }
            AppDivider {
                width: parent.width
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                elide: Text.ElideMiddle
                text: "ID Transaksi " + (page.controller.topupId)
                color: Theme.textMuted
                font: Theme.small.regular
            }
            Row {
                width: parent.width
                spacing: 8
                AppIcon {
                    name: "coin"
                    size: 20
                    color: Theme.warning
                }
                Text {
                    textFormat: Text.PlainText
                    width: parent.width - 28
                    anchors.verticalCenter: parent.verticalCenter
                    wrapMode: Text.WordWrap
                    text: "Anda akan menerima " + (page.controller.tokenText)
                    color: Theme.textPrimary
                    font: Theme.body.regular
                }
            }
        }
    }

    VaPayment {
        width: parent.width
        visible: page.hasTopup && !page.paid && !page.qris
        // An ended payment can no longer be paid: its data stays, faded.
        opacity: page.pending ? 1 : 0.4
        controller: page.controller
    }
    QrisPayment {
        width: parent.width
        visible: page.hasTopup && !page.paid && page.qris
        opacity: page.pending ? 1 : 0.4
        controller: page.controller
    }

    // How the payment is confirmed.
    Rectangle {
        width: parent.width
        visible: !page.paid
        height: info.implicitHeight + 24
        radius: 12
        color: Theme.surfaceMuted
        AppIcon {
            id: infoIcon
            x: 12
            y: 12
            name: "info"
            size: 20
            color: Theme.primary
        }
        Text {
            textFormat: Text.PlainText
            id: info
            anchors.left: infoIcon.right
            anchors.leftMargin: 8
            anchors.right: parent.right
            anchors.rightMargin: 12
            y: 12
            wrapMode: Text.WordWrap
            text: "Pembayaran terkonfirmasi otomatis setelah berhasil. Anda boleh menutup halaman ini."
            color: Theme.textSecondary
            font: Theme.caption.regular
        }
    }

    AppButton {
        objectName: "tombolCekStatus"
        width: parent.width
        visible: !page.ended
        text: "Cek Status Pembayaran"
        buttonState: page.controller.checkState
        onActivated: page.controller.checkStatus()
    }
    Text {
        objectName: "waktuPeriksa"
        textFormat: Text.PlainText
        width: parent.width
        visible: !page.ended && text.length > 0
        horizontalAlignment: Text.AlignHCenter
        text: page.controller.checkedText
        color: Theme.textMuted
        font: Theme.small.regular
    }
    // An expired or failed payment cannot be paid any more: a new order can.
    AppButton {
        objectName: "tombolBeliLagi"
        width: parent.width
        visible: page.ended && !page.paid
        text: "Beli Lagi"
        onActivated: Router.back()
    }
    AppButton {
        objectName: "tombolSelesai"
        width: parent.width
        visible: page.paid
        text: "Selesai"
        onActivated: Router.back()
    }
}
