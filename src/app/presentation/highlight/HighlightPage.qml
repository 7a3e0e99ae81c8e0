import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/highlight": every campus banner, then the books on promotion, a page more whenever the
// list is scrolled to its end.
AppPage {
    id: page
    objectName: "highlightPage"
    title: "Sorotan"

    readonly property IndexController home: App.screens.highlight(page)
    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)
    readonly property real bannerHeight: sizeClass === WindowSize.Expanded ? 250
                                         : sizeClass === WindowSize.Medium ? 200 : 150
    readonly property int columns: WindowSize.responsive(sizeClass, 4, 2, 3)
    readonly property bool hasPromo: home.promo.count > 0

    header: AppBar {
        title: page.title
    }

    Flickable {
        id: flick
        objectName: "highlightList"
        anchors.fill: parent
        contentHeight: frame.height
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Gulir halaman"
        }

        // Tabbing to a card below the fold brings it into view.
        FocusReveal {
            flickable: flick
        }

        // Reaching the very end asks for the next promotion page.
        onContentYChanged: {
            if (contentHeight > height
                    && Math.abs(contentY - (originY + contentHeight - height)) < 0.5)
                page.home.loadMorePromo()
        }

        ContentFrame {
            id: frame
            width: flick.width
            height: column.implicitHeight + 40
            maxWidth: 900

            Column {
                id: column
                x: 20
                y: 16
                width: parent.width - 40
                spacing: 16

                BannerTapList {
                    id: banners
                    objectName: "highlightBanners"
                    width: parent.width
                    height: contentHeight
                    interactive: false
                    spacing: 16
                    model: page.home.bannerIds
                    onBannerTapped: index => bannerViewer.show(page.home.bannerIds, index)
                    delegate: Rectangle {
                        id: banner
                        objectName: "highlightBanner"
                        required property string modelData
                        required property int index
                        width: ListView.view.width
                        height: WindowSize.of(Window.width, Window.height) === WindowSize.Expanded ? 250
                                : WindowSize.of(Window.width, Window.height) === WindowSize.Medium ? 200 : 150
                        radius: 8
                        clip: true
                        color: Theme.surfaceMuted
                        Image {
                            anchors.fill: parent
                            source: Utils.publicAsset(banner.modelData)
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                        TapHandler {
                            onTapped: (banner.ListView.view as BannerTapList).bannerTapped(banner.index)
                        }
                    }
                }

                Text {
                    textFormat: Text.PlainText
                    topPadding: 8
                    text: "Buku yang sedang promo"
                    color: Theme.textPrimary
                    font: Theme.heading.bold
                }

                EmptyList {
                    width: parent.width
                    visible: !page.hasPromo
                    message: "Tidak ada buku yang sedang promo"
                }

                BookCardGrid {
                    objectName: "promoGrid"
                    Accessible.name: "Buku yang sedang promo"
                    width: parent.width + gap
                    visible: page.hasPromo
                    columns: page.columns
                    cards: page.home.promo
                }

                BusyIndicator {
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 20
                    height: 20
                    visible: page.home.promoLoading
                    running: visible
                }
            }
        }
    }

    PullToRefresh {
        flickable: flick
        loading: App.session.loading
        onRefresh: page.home.reloadHighlight()
    }

    BannerViewerLauncher {
        id: bannerViewer
        objectName: "bannerViewer"
    }
}
