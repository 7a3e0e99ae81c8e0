import QtQuick
import Halora

// The QRIS code to scan, drawn from the payment string; a clear message when there is none
// or it is too long for a QR code.
Rectangle {
    id: qrisCard

    required property TopupDetailController controller

    height: qrColumn.implicitHeight + 32
    radius: 12
    color: Theme.surface
    border.color: Theme.border

    Column {
        id: qrColumn
        x: 16
        y: 16
        width: parent.width - 32
        spacing: 12
        Text {
            textFormat: Text.PlainText
            text: "Scan QRIS untuk membayar"
            color: Theme.textPrimary
            font: Theme.body.semiBold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        // The code is drawn black on white paper in both themes: scanners need the
        // contrast, and a dark background would read as an inverted code.
        Rectangle {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            height: 200
            radius: 8
            color: "white"
            visible: qr.valid
            QrCodeItem {
                id: qr
                objectName: "kodeQr"
                anchors.fill: parent
                margin: 10
                text: qrisCard.controller.qrString
                Accessible.role: Accessible.Graphic
                Accessible.name: "Kode QR pembayaran"
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "qrTidakTersedia"
            width: parent.width
            visible: !qr.valid
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: qr.text.length === 0
                  ? "QR tidak tersedia"
                  : "QR tidak tersedia: kode pembayaran terlalu panjang untuk dijadikan kode QR. Silakan buat pesanan baru atau pilih Virtual Account."
            color: Theme.danger
            font: Theme.caption.regular
        }
    }
}
