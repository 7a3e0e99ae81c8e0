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

        CoverImage {
            anchors.fill: parent
            radius: 8
            coverId: root.assetSampulId
            labelFont: Theme.caption.regular
        }
    }
}
