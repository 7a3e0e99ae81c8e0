pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halora

// A titled shelf of covers; on wider windows two arrows scroll it. Tab stops at one book of the
// shelf, the current one; the left and right keys move along the shelf.
Column {
    id: root

    property string title
    property BookCardModel entries: null
    readonly property int count: entries ? entries.count : 0
    property bool ranked: false
    // The screen listing the whole shelf, reached by "Lihat Semua"; none without.
    property string moreRoute
    property bool compact: true
    readonly property real scaleFactor: compact ? 1 : 1.3
    // Under each cover, how far the member has read the book on this device.
    property bool showsProgress: false

    spacing: 10

    Item {
        width: parent.width
        height: 32
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: root.title
            color: Theme.textPrimary
            font: Theme.heading.bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        Row {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 4
            AppButton {
                objectName: root.objectName.length > 0 ? root.objectName + "LihatSemua" : ""
                visible: root.moreRoute.length > 0
                anchors.verticalCenter: parent.verticalCenter
                implicitWidth: 112
                height: 32
                padding: 4
                type: ButtonType.Text
                text: "Lihat Semua"
                Accessible.name: "Lihat Semua " + root.title
                onActivated: Router.push(root.moreRoute)
            }
            ArrowButton {
                visible: !root.compact && root.count > 0
                glyph: "back"
                tip: "Geser ke kiri"
                onPressed: shelf.slide(-1)
            }
            ArrowButton {
                visible: !root.compact && root.count > 0
                glyph: "chevron"
                tip: "Geser ke kanan"
                onPressed: shelf.slide(1)
            }
        }
    }

    Text {
        textFormat: Text.PlainText
        visible: root.count === 0
        text: "Belum ada buku"
        color: Theme.textSecondary
        font: Theme.caption.regular
        Accessible.role: Accessible.StaticText
        Accessible.name: root.title + ": " + text
    }

    ListView {
        id: shelf
        visible: root.count > 0
        width: parent.width
        height: 132 * root.scaleFactor + (root.showsProgress ? 26 : 0)
        orientation: ListView.Horizontal
        spacing: (root.ranked ? 6 : 12) * root.scaleFactor
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        model: root.entries
        Accessible.role: Accessible.List
        Accessible.name: root.title
        // A list filled after it was made has no current book; Tab stops at the first one.
        onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0

        // Moves the current book by `delta` (the arrow keys), and the focus with it.
        function step(delta) {
            const next = Math.max(0, Math.min(count - 1, currentIndex + delta))
            if (next === currentIndex)
                return
            // The focus moves first: the book that has it stays a tab stop until it lets it go.
            positionViewAtIndex(next, ListView.Contain)
            const item = itemAtIndex(next)
            if (item)
                item.forceActiveFocus(Qt.TabFocusReason)
            currentIndex = next
        }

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
            required property string judul
            required property string penulis
            required property string holdingId
            required property string halaman
            required property real kemajuan
            readonly property int rank: root.ranked ? index + 1 : 0
            readonly property real sizeFactor: root.scaleFactor
            spacing: 2
            activeFocusOnTab: cell.ListView.isCurrentItem
            Accessible.role: Accessible.Button
            Accessible.name: (cell.rank > 0 ? cell.rank + ". " : "") + cell.judul
                             + (cell.penulis.length > 0 ? ", " + cell.penulis : "")
                             + (progress.visible ? ", " + cell.halaman : "")
            Accessible.onPressAction: cell.open()
            Keys.onReturnPressed: cell.open()
            Keys.onEnterPressed: cell.open()
            Keys.onSpacePressed: cell.open()
            Keys.onRightPressed: shelf.step(1)
            Keys.onLeftPressed: shelf.step(-1)
            function open() {
                Router.push(Routes.book, {holdingId: cell.holdingId})
            }
            Text {
                textFormat: Text.PlainText
                visible: cell.rank > 0
                anchors.bottom: parent.bottom
                text: cell.rank
                color: Theme.textPrimary
                font.family: Theme.fontFamily
                font.pixelSize: Theme.numeral.pixelSize * cell.sizeFactor
                font.weight: Font.Black
                lineHeight: 0.8
            }
            Column {
                spacing: 6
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
                        onTapped: cell.open()
                    }
                    Rectangle {
                        anchors.fill: parent
                        radius: parent.radius
                        color: "transparent"
                        border.width: 3
                        border.color: Theme.primary
                        visible: cell.activeFocus
                    }
                }
                Column {
                    id: progress
                    visible: root.showsProgress && cell.kemajuan >= 0
                    width: 92 * cell.sizeFactor
                    spacing: 4
                    ProgressLine {
                        width: parent.width
                        value: Math.max(0, cell.kemajuan)
                        Accessible.ignored: true
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        text: cell.halaman
                        elide: Text.ElideRight
                        color: Theme.textSecondary
                        font: Theme.small.regular
                    }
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
        // The shelf's own arrow keys do this from the keyboard; a screen reader may still press it.
        Accessible.role: Accessible.Button
        Accessible.name: arrow.tip
        Accessible.onPressAction: arrow.pressed()
        TapHandler {
            onTapped: arrow.pressed()
        }
    }
}
