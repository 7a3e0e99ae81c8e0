import QtQuick
import QtQuick.Controls.Basic
import Halora

// The end of a paged list: a small spinner while the next page loads, and the way to ask a page
// that failed again.
Item {
    id: footer

    property PagedBookModel results: null

    implicitHeight: results && (results.loadingMore || results.moreFailed) ? 56 : 16

    BusyIndicator {
        anchors.centerIn: parent
        width: 20
        height: 20
        visible: footer.results !== null && footer.results.loadingMore
        running: visible
    }
    Row {
        anchors.centerIn: parent
        spacing: 12
        visible: footer.results !== null && footer.results.moreFailed
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: "Halaman berikutnya gagal dimuat."
            color: Theme.textSecondary
            font: Theme.caption.regular
        }
        AppButton {
            objectName: "tombolMuatLagi"
            width: 120
            type: ButtonType.Outlined
            text: "Coba Lagi"
            onActivated: footer.results.retry()
        }
    }
}
