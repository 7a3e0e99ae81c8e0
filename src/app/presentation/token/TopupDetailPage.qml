import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/topup-detail": the payment of the last order, as the buying page's controller follows it.
AppPage {
    id: page
    objectName: "topupDetailPage"

    // The buying page's controller, handed over by the route.
    property BuyTokenController controller: null

    readonly property bool hasTopup: controller !== null && controller.hasTopup
    readonly property string status: controller ? controller.status : ""
    readonly property bool paid: status === "PAID"
    readonly property bool qris: controller !== null && controller.qris

    header: AppBar {
        title: "Pembayaran"
    }

    Text {
        textFormat: Text.PlainText
        objectName: "transaksiTidakDitemukan"
        anchors.centerIn: parent
        visible: !page.hasTopup
        text: "Transaksi tidak ditemukan"
        color: Theme.textSecondary
        font: Theme.body.regular
    }

    Flickable {
        id: flick
        anchors.fill: parent
        visible: page.hasTopup
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        ContentFrame {
            width: flick.width
            height: flick.contentHeight
            maxWidth: 640

            Column {
                id: column
                x: 20
                y: 8
                width: parent.width - 40
                spacing: 16

                StatusBanner {
                    objectName: "statusPembayaran"
                    width: parent.width
                    status: page.status
                    timeLeft: page.controller ? page.controller.timeLeft : ""
                    deadline: page.controller ? page.controller.deadlineText : ""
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
                            text: page.controller ? page.controller.totalText : ""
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
                            text: "ID Transaksi " + (page.controller ? page.controller.topupId : "")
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
                                text: "Anda akan menerima " + (page.controller ? page.controller.tokenText : "")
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
                    opacity: page.status === "PENDING" ? 1 : 0.4
                    controller: page.controller
                }
                QrisPayment {
                    width: parent.width
                    visible: page.hasTopup && !page.paid && page.qris
                    opacity: page.status === "PENDING" ? 1 : 0.4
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
                    visible: !page.paid
                    text: "Cek Status Pembayaran"
                    onActivated: page.controller.checkStatus()
                }
                AppButton {
                    objectName: "tombolSelesai"
                    width: parent.width
                    visible: page.paid
                    text: "Selesai"
                    onActivated: Router.back()
                }
            }
        }
    }
}
