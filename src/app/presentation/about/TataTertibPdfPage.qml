import QtQuick
import QtQuick.Controls.Basic
import Halora

// The campus rules document, held in memory and shown in the app's viewer.
AppPage {
    id: page
    objectName: "tataTertibPage"
    title: "Tata Tertib"

    required property string assetId
    readonly property DocumentController controller: App.screens.document(page, page.assetId)

    Component.onCompleted: viewer.forceActiveFocus()

    header: AppBar {
        title: "Tata Tertib"
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16
        visible: !viewer.visible
        Text {
            textFormat: Text.PlainText
            objectName: "pesanDokumen"
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: page.controller.state.errorMessage.length > 0
                  ? page.controller.state.errorMessage : "Dokumen sedang dimuat"
            color: Theme.textSecondary
            font: Theme.body.regular
        }
        ProgressBar {
            width: parent.width
            visible: page.controller.state.loading
            value: page.controller.progress
        }
        AppButton {
            objectName: "tombolMuatUlang"
            anchors.horizontalCenter: parent.horizontalCenter
            visible: !page.controller.state.loading
                     && page.controller.state.errorMessage.length > 0
            type: ButtonType.Outlined
            text: "Coba Lagi"
            onActivated: page.controller.reload()
        }
    }

    PdfView {
        id: viewer
        objectName: "pdfView"
        anchors.fill: parent
        visible: page.controller.ready
        source: page.controller.pdf
        highlightColor: Theme.primary
        focus: true
        onFailedChanged: if (failed) page.controller.documentFailed()
        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Right:
            case Qt.Key_PageDown:
            case Qt.Key_Space:
                viewer.nextPage()
                break
            case Qt.Key_Left:
            case Qt.Key_PageUp:
                viewer.previousPage()
                break
            default:
                return
            }
            event.accepted = true
        }
        onTapped: fraction => {
            if (fraction < 0.25)
                viewer.previousPage()
            else if (fraction > 0.75)
                viewer.nextPage()
        }
    }
}
