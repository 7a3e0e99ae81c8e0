import QtQuick
import QtQuick.Controls.Basic
import Halora

// The home tab: the greeting, the campus banners and five shelves of books.
Item {
    id: page
    objectName: "indexPage"

    readonly property IndexController home: App.screens.index(page)
    readonly property bool compact: WindowSize.of(Window.width, Window.height) === WindowSize.Compact

    AppHeader {
        id: header
        width: parent.width
        logoId: App.session.campusLogoId
    }

    Flickable {
        id: flick
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.DragOverBounds
        clip: true
        // Blank until the campus arrives, then in quickly.
        opacity: App.session.campusLoaded ? 1 : 0
        Behavior on opacity { NumberAnimation { duration: 100 } }
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Gulir beranda"
        }

        FocusReveal {
            flickable: flick
        }

        ContentFrame {
            width: flick.width
            height: flick.contentHeight
            maxWidth: 1200

            Column {
                id: column
                x: 20
                width: parent.width - 40
                spacing: 20

                Row {
                    spacing: 12
                    width: parent.width
                    Rectangle {
                        width: 40
                        height: 40
                        radius: 20
                        color: Theme.surfaceMuted
                        clip: true
                        AppIcon {
                            anchors.centerIn: parent
                            visible: avatar.status !== Image.Ready
                            name: "person"
                            size: 22
                            color: Theme.textMuted
                        }
                        Image {
                            id: avatar
                            // The greeting beside it names the member.
                            Accessible.ignored: true
                            anchors.centerIn: parent
                            width: 30
                            height: 30
                            source: App.session.fotoUrl
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "sapaan"
                        anchors.verticalCenter: parent.verticalCenter
                        width: parent.width - 52
                        elide: Text.ElideRight
                        text: "Hai " + App.session.nama
                        color: Theme.textPrimary
                        font: Theme.title.bold
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                }

                IndexBanner {
                    width: parent.width
                    bannerIds: page.home.bannerIds
                }

                BookCoverCarousel {
                    width: parent.width
                    objectName: "rakBaruDibaca"
                    title: "Baru-baru Ini Dibaca"
                    entries: page.home.baruDibaca
                    compact: page.compact
                    showsProgress: true
                }
                BookCoverCarousel {
                    objectName: "rakSepuluhTeratas"
                    width: parent.width
                    title: "Sepuluh Buku Teratas"
                    entries: page.home.sepuluhTeratas
                    ranked: true
                    compact: page.compact
                }
                BookCoverCarousel {
                    objectName: "rakRekomendasi"
                    width: parent.width
                    title: "Rekomendasi Buku untukmu"
                    moreRoute: Routes.recommendation
                    entries: page.home.rekomendasi
                    compact: page.compact
                }
                BookCoverCarousel {
                    objectName: "rakTerbaru"
                    width: parent.width
                    title: "Buku Terbaru"
                    moreRoute: Routes.books
                    entries: page.home.terbaru
                    compact: page.compact
                }
                BookCoverCarousel {
                    width: parent.width
                    title: "Populer Minggu Ini"
                    entries: page.home.populerMingguIni
                    compact: page.compact
                }
            }
        }
    }

    PullToRefresh {
        flickable: flick
        loading: App.session.loading
        // The home again, with the member's campus and profile.
        onRefresh: page.home.reload()
    }
}
