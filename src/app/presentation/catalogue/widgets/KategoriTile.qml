import QtQuick
import Halora

// A campus category as a coloured tile with its cover tilted at the corner: the name at the top
// left on the grid, "#" and the name without spaces at the bottom on the favourites row.
Rectangle {
    id: tile

    property string nama
    property string sampul
    property bool favourite: false
    // The tilted cover's width.
    property real coverWidth: favourite ? 66 : 68

    signal tapped

    radius: 12
    clip: true
    activeFocusOnTab: true
    border.width: activeFocus ? 3 : 0
    border.color: Theme.textPrimary
    Accessible.role: Accessible.Button
    Accessible.name: tile.nama
    Accessible.onPressAction: tile.tapped()
    Keys.onReturnPressed: tile.tapped()
    Keys.onEnterPressed: tile.tapped()
    Keys.onSpacePressed: tile.tapped()

    Rectangle {
        id: cover
        width: tile.coverWidth
        height: width * 3 / 2
        x: tile.width - width + width * 0.16
        y: tile.height - height + width * 0.30
        rotation: 0.18 * 180 / Math.PI
        radius: 4
        visible: tile.sampul.length > 0
        color: Qt.rgba(0, 0, 0, 0.18)
        clip: true
        Image {
            anchors.fill: parent
            source: tile.sampul.length > 0 ? Utils.publicAsset(tile.sampul) : ""
            sourceSize.width: 136
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
        }
    }

    Text {
        textFormat: Text.PlainText
        x: 12
        y: tile.favourite ? tile.height - height - 10 : 12
        width: tile.width - 24 - (tile.favourite ? 0 : tile.coverWidth * 0.5)
        text: tile.favourite ? "#" + tile.nama.replace(/\s+/g, "") : tile.nama
        color: "white"
        style: Text.Raised
        styleColor: Qt.rgba(0, 0, 0, 0.25)
        wrapMode: tile.favourite ? Text.NoWrap : Text.WordWrap
        maximumLineCount: tile.favourite ? 1 : 2
        elide: Text.ElideRight
        font: Theme.body.bold
    }

    TapHandler {
        onTapped: tile.tapped()
    }
}
