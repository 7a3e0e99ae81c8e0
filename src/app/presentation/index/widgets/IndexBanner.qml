import QtQuick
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
            }
            TapHandler {
                onTapped: (slide.ListView.view as BannerTapList).bannerTapped(slide.index)
            }
        }

        Timer {
            interval: 8000
            repeat: true
            running: strip.count > 1 && root.visible
            onTriggered: strip.currentIndex = strip.currentIndex + 1 < strip.count ? strip.currentIndex + 1 : 0
        }
    }

    Item {
        width: parent.width
        height: 20
        ListView {
            id: dots
            anchors.verticalCenter: parent.verticalCenter
            width: count * 14
            height: 8
            orientation: ListView.Horizontal
            spacing: 6
            interactive: false
            model: root.bannerIds.length
            currentIndex: strip.currentIndex
            onCurrentIndexChanged: strip.currentIndex = currentIndex
            delegate: Rectangle {
                id: dot
                required property int index
                width: 8
                height: 8
                radius: 4
                color: ListView.isCurrentItem ? Theme.primary : Theme.border
                TapHandler {
                    onTapped: dot.ListView.view.currentIndex = dot.index
                }
            }
        }
        Text {
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "Lihat Semua"
            color: Theme.primary
            font: Theme.caption.semiBold
            TapHandler {
                onTapped: Router.push(Routes.highlight)
            }
        }
    }

    BannerViewerLauncher {
        id: bannerViewer
    }
}
