import QtQuick
import Halora

// A newer build is required: download it, or go on for now.
AppPage {
    id: page
    objectName: "updatePage"

    ContentFrame {
        anchors.fill: parent
        maxWidth: 640

        Column {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 24

            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 260)
                sourceSize.width: 520
                fillMode: Image.PreserveAspectFit
                source: AppAssets.url("illustrations/update.svg")
            }
            Text {
                textFormat: Text.PlainText
                objectName: "updateText"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Versi terbaru dari Halora telah tersedia!"
                color: Theme.textPrimary
                font: Theme.title.semiBold
            }
            AppButton {
                width: parent.width
                text: "Perbarui Sekarang"
                onActivated: Utils.launchUrl(Utils.downloadPage())
            }
            AppButton {
                objectName: "tombolPerbaruiNanti"
                width: parent.width
                type: ButtonType.Outlined
                text: "Perbarui Nanti"
                onActivated: App.postponeUpdate()
            }
        }
    }
}
