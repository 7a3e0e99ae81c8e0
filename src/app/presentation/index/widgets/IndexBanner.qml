import QtQuick
import QtQuick.Templates as T
import Halora

// The campus banners: a strip that plays by itself, its dots and "Lihat Semua".
Column {
    id: root

    property var bannerIds: []
    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)
    readonly property real bannerHeight: sizeClass === WindowSize.Expanded ? 250
                                         : sizeClass === WindowSize.Medium ? 200 : 150
    readonly property real fraction: sizeClass === WindowSize.Expanded ? 0.6
                                     : sizeClass === WindowSize.Medium ? 0.7 : 0.8

    visible: bannerIds.length > 0
    spacing: 10

    BannerTapList {
        id: strip
        objectName: "bannerStrip"
        width: parent.width
        height: root.bannerHeight
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        preferredHighlightBegin: (width - width * root.fraction) / 2
        preferredHighlightEnd: preferredHighlightBegin + width * root.fraction
        highlightMoveDuration: 800
        clip: true
        model: root.bannerIds
        Accessible.role: Accessible.List
        Accessible.name: "Banner"
        onBannerTapped: index => bannerViewer.show(root.bannerIds, index)
        delegate: Item {
            id: slide
            required property string modelData
            required property int index
            readonly property int sizeClass: WindowSize.of(Window.width, Window.height)
            width: ListView.view.width * (sizeClass === WindowSize.Expanded ? 0.6
                                          : sizeClass === WindowSize.Medium ? 0.7 : 0.8)
            height: ListView.view.height
            readonly property bool centred: ListView.isCurrentItem
            // The dots below take the strip through the banners; the current one opens with Enter.
            activeFocusOnTab: slide.centred
            Accessible.role: Accessible.Button
            Accessible.name: "Banner " + (slide.index + 1) + " dari " + (slide.ListView.view ? slide.ListView.view.count : 0) + ", buka"
            Accessible.onPressAction: slide.open()
            Keys.onReturnPressed: slide.open()
            Keys.onEnterPressed: slide.open()
            Keys.onSpacePressed: slide.open()
            function open() {
                (slide.ListView.view as BannerTapList).bannerTapped(slide.index)
            }
            Rectangle {
                anchors.centerIn: parent
                width: parent.width - 8
                height: parent.height * (slide.centred ? 1 : 0.8)
                Behavior on height { NumberAnimation { duration: 300 } }
                radius: 8
                color: Theme.surfaceMuted
                clip: true
                Image {
                    anchors.fill: parent
                    source: Utils.publicAsset(slide.modelData)
                    fillMode: Image.PreserveAspectCrop
                    asynchronous: true
                }
                Rectangle {
                    anchors.fill: parent
                    radius: parent.radius
                    color: "transparent"
                    border.width: 3
                    border.color: Theme.primary
                    visible: slide.activeFocus
                }
            }
            TapHandler {
                onTapped: slide.open()
            }
        }

        // Paused while the strip moves, so a banner the member brought in stays a full interval.
        Timer {
            id: autoplay
            interval: 8000
            repeat: true
            running: strip.count > 1 && root.visible && !strip.moving
            onTriggered: strip.currentIndex = strip.currentIndex + 1 < strip.count ? strip.currentIndex + 1 : 0
        }
    }

    Item {
        width: parent.width
        height: 20
        // One dot per banner, the strip's current one marked. A dot moves the strip; the marks
        // only ever follow the strip, however it moved.
        BannerTapList {
            id: dots
            objectName: "bannerDots"
            anchors.verticalCenter: parent.verticalCenter
            width: count * 14
            height: 20
            orientation: ListView.Horizontal
            interactive: false
            keyNavigationEnabled: false
            model: root.bannerIds.length
            currentIndex: strip.currentIndex
            onBannerTapped: index => {
                strip.currentIndex = index
                autoplay.restart()
            }
            delegate: T.AbstractButton {
                id: dot
                required property int index
                objectName: "bannerDot" + index
                // The dot is 8 wide and 6 apart from the next; the whole step takes the tap.
                width: 14
                height: 20
                focusPolicy: Qt.TabFocus
                text: "Banner " + (dot.index + 1) + " dari " + (dot.ListView.view ? dot.ListView.view.count : 0)
                Accessible.selected: dot.ListView.isCurrentItem
                onClicked: (dot.ListView.view as BannerTapList).bannerTapped(dot.index)
                HoverHandler {
                    cursorShape: Qt.PointingHandCursor
                }
                Rectangle {
                    anchors.centerIn: parent
                    width: 8
                    height: 8
                    radius: 4
                    color: dot.ListView.isCurrentItem ? Theme.primary : Theme.border
                    border.width: dot.visualFocus ? 1 : 0
                    border.color: Theme.textPrimary
                }
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "Lihat Semua"
            color: Theme.primary
            font: Theme.caption.semiBold
            activeFocusOnTab: true
            Accessible.role: Accessible.Link
            Accessible.name: "Lihat Semua banner"
            Accessible.onPressAction: Router.push(Routes.highlight)
            Keys.onReturnPressed: Router.push(Routes.highlight)
            Keys.onEnterPressed: Router.push(Routes.highlight)
            Keys.onSpacePressed: Router.push(Routes.highlight)
            FocusRing {
                gap: 4
                radius: 4
            }
            TapHandler {
                onTapped: Router.push(Routes.highlight)
            }
        }
    }

    BannerViewerLauncher {
        id: bannerViewer
    }
}
