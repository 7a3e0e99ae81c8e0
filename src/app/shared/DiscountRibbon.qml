import QtQuick
import Halora

// The corner ribbon over a discounted cover.
Item {
    id: root

    property string label: "      Diskon"
    property int pixelSize: Theme.caption.pixelSize

    clip: true

    Rectangle {
        width: 100
        height: 22
        x: -50 + 22
        y: 14
        rotation: -0.8 * 180 / Math.PI
        color: Theme.primary
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            x: 20
            text: root.label
            color: ColorRules.textOn(Theme.primary)
            font.family: Theme.fontFamily
            font.pixelSize: root.pixelSize
            font.bold: true
        }
    }
}
