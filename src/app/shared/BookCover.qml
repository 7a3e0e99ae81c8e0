import QtQuick
import Halora

// The large cover of the book screen: 187 by 251 at most, "Sampul Kosong" without a picture.
Item {
    id: root

    property string assetSampulId

    implicitWidth: 187
    implicitHeight: width * 251 / 187

    Rectangle {
        id: shadow
        anchors.fill: frame
        anchors.topMargin: 8
        anchors.bottomMargin: -8
        radius: 12
        color: "black"
        opacity: 0.14
    }

    Rectangle {
        id: frame
        anchors.fill: parent
        radius: 8
        color: Theme.surfaceMuted
        clip: true

        Image {
            id: picture
            anchors.fill: parent
            source: Utils.publicAsset(root.assetSampulId)
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
        }

        Text {
            anchors.centerIn: parent
            visible: root.assetSampulId.length === 0 || picture.status === Image.Error
            text: "Sampul Kosong"
            color: Theme.textMuted
            font: Theme.caption.regular
        }
    }
}
