import QtQuick
import Halora

// The illustration for an empty list, with its message.
Column {
    id: root

    property string message
    property int alignment: Text.AlignHCenter

    spacing: 16

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 200
        sourceSize.width: 400
        fillMode: Image.PreserveAspectFit
        source: AppAssets.url("illustrations/empty.svg")
    }

    Text {
        textFormat: Text.PlainText
        width: root.width
        text: root.message
        horizontalAlignment: root.alignment
        wrapMode: Text.WordWrap
        color: Theme.textSecondary
        font: Theme.small.regular
    }
}
