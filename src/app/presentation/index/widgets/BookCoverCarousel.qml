pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halora

// A titled shelf of covers; on wider windows two arrows scroll it.
Column {
    id: root

    property string title
    property BookCardModel entries: null
    readonly property int count: entries ? entries.count : 0
    property bool ranked: false
    property bool compact: true
    readonly property real scaleFactor: compact ? 1 : 1.3

    spacing: 10

    Item {
        width: parent.width
        height: 32
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: Theme.textPrimary
            font: Theme.heading.bold
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            visible: !root.compact && root.count > 0
            ArrowButton {
                glyph: "back"
                tip: "Geser ke kiri"
                onPressed: shelf.slide(-1)
            }
            ArrowButton {
                glyph: "chevron"
                tip: "Geser ke kanan"
                onPressed: shelf.slide(1)
            }
        }
    }

    Text {
        visible: root.count === 0
        text: "Belum ada buku"
        color: Theme.textSecondary
        font: Theme.caption.regular
    }

    ListView {
        id: shelf
        visible: root.count > 0
        width: parent.width
        height: 132 * root.scaleFactor
        orientation: ListView.Horizontal
        spacing: (root.ranked ? 6 : 12) * root.scaleFactor
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.entries

        function slide(direction) {
            const target = Math.max(0, Math.min(contentX + direction * width * 0.8,
                                                contentWidth - width))
            slider.to = target
            slider.restart()
        }
        NumberAnimation {
            id: slider
            target: shelf
            property: "contentX"
            duration: 300
            easing.type: Easing.OutCubic
        }

        delegate: Row {
            id: cell
            required property int index
            required property string sampul
            required property var entry
            readonly property int rank: root.ranked ? index + 1 : 0
            readonly property real sizeFactor: root.scaleFactor
            spacing: 2
            Text {
                visible: cell.rank > 0
                anchors.bottom: parent.bottom
                text: cell.rank
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.numeral.pixelSize * cell.sizeFactor
                font.weight: Font.Black
                lineHeight: 0.8
            }
            Rectangle {
                width: 92 * cell.sizeFactor
                height: 132 * cell.sizeFactor
                radius: 8
                color: Theme.surfaceMuted
                clip: true
                AppIcon {
                    anchors.centerIn: parent
                    visible: cover.status !== Image.Ready && cover.status !== Image.Loading
                    name: "collection"
                    color: Theme.textMuted
                }
                Image {
                    id: cover
                    anchors.fill: parent
                    source: Utils.publicAsset(cell.sampul)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                TapHandler {
                    onTapped: Router.push(Routes.book, {entry: cell.entry})
                }
            }
        }
    }

    component ArrowButton: Rectangle {
        id: arrow
        property string glyph
        property string tip
        signal pressed
        width: 32
        height: 32
        radius: 16
        color: hover.hovered ? Theme.surfaceMuted : "transparent"
        border.width: 1
        border.color: Theme.border
        AppIcon {
            anchors.centerIn: parent
            name: arrow.glyph
            size: 16
            color: Theme.textPrimary
        }
        HoverHandler {
            id: hover
        }
        ToolTip.visible: hover.hovered
        ToolTip.text: arrow.tip
        TapHandler {
            onTapped: arrow.pressed()
        }
    }
}
