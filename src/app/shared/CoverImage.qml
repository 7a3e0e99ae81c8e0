import QtQuick
import Halora

// A book cover from the service's public assets, covering its box. A request that fails is tried
// once more after a short pause (a kept-alive connection the server closed at that moment fails
// the first try); a cover that still cannot be loaded, like a book without one, reads
// "Sampul Kosong" on the muted surface.
Rectangle {
    id: root

    property string coverId
    // The picture's width; wider than the box crops the sides, as the vertical card does.
    property real pictureWidth: width
    property alias labelFont: label.font
    property bool retried: false

    color: Theme.surfaceMuted
    clip: true

    onCoverIdChanged: retried = false

    Image {
        id: picture
        anchors.centerIn: parent
        width: root.pictureWidth
        height: parent.height
        source: root.coverId.length > 0 ? Utils.publicAsset(root.coverId) : ""
        fillMode: Image.PreserveAspectCrop
        asynchronous: true
        Accessible.ignored: true

        onStatusChanged: {
            if (status === Image.Error && !root.retried) {
                root.retried = true;
                retry.restart();
            }
        }
    }

    Timer {
        id: retry
        interval: 400
        onTriggered: {
            picture.source = "";
            picture.source = Qt.binding(() => root.coverId.length > 0 ? Utils.publicAsset(root.coverId) : "");
        }
    }

    Text {
        textFormat: Text.PlainText
        id: label
        anchors.centerIn: parent
        width: parent.width - 8
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        visible: root.coverId.length === 0 || (picture.status === Image.Error && !retry.running)
        text: "Sampul Kosong"
        color: Theme.textMuted
        font: Theme.small.regular
    }
}
