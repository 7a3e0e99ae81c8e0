import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// "Resensi": the member's review of the book, open once the service counts more than 80 % of
// the book as read.
Popup {
    id: dialog
    objectName: "readReviewDialog"

    required property ReviewController controller
    readonly property bool loading: controller.loading
    readonly property bool enabledForm: controller.enabled

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(parent ? parent.width - 48 : 480, 480)
    padding: 24
    onOpened: controller.reload()

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
    background: Rectangle { radius: 16; color: Theme.surface }

    Column {
        width: dialog.availableWidth
        spacing: 16

        Text {
            textFormat: Text.PlainText
            text: "Resensi"
            color: Theme.textPrimary
            font: Theme.title.semiBold
        }
        BusyIndicator {
            anchors.horizontalCenter: parent.horizontalCenter
            visible: dialog.loading
            running: visible
        }
        Rectangle {
            width: parent.width
            height: 8 * 20 + 24
            visible: !dialog.loading && dialog.enabledForm
            radius: 8
            color: Theme.surfaceMuted
            border.width: 1
            border.color: Theme.border
            Text {
                textFormat: Text.PlainText
                x: 12
                y: 6
                text: "Pesan"
                color: Theme.textMuted
                font: Theme.small.regular
            }
            TextEdit {
                id: pesan
                objectName: "kolomResensi"
                x: 12
                y: 24
                width: parent.width - 24
                height: parent.height - 32
                text: dialog.controller.text
                textFormat: TextEdit.PlainText
                wrapMode: TextEdit.Wrap
                clip: true
                color: Theme.textPrimary
                font: Theme.body.regular
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "resensiTerkunci"
            width: parent.width
            visible: !dialog.loading && !dialog.enabledForm
            wrapMode: Text.WordWrap
            text: "Anda belum dapat memberi resensi, karena Anda belum menyelesaikan buku ini ("
                  + (dialog.controller.percent.toFixed(1)) + "%)."
            color: Theme.textSecondary
            font: Theme.body.regular
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            visible: !dialog.loading
            AppButton {
                width: 100
                type: ButtonType.Text
                text: dialog.enabledForm ? "Batal" : "Tutup"
                onActivated: dialog.close()
            }
            AppButton {
                objectName: "tombolKirimResensi"
                width: 100
                visible: dialog.enabledForm
                text: "Kirim"
                onActivated: {
                    dialog.controller.submit(pesan.text)
                    dialog.close()
                }
            }
        }
    }
}
