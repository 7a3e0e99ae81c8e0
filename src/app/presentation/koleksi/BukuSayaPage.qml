import QtQuick
import QtQuick.Controls.Basic
import Halora

// The "Buku Saya" tab: the member's header and the four shelves.
Item {
    id: page
    objectName: "bukuSayaPage"

    property BukuSayaController controller: null
    property IndexController home: null

    Component.onCompleted: {
        controller = AppControllers.bukuSayaController
        home = AppControllers.indexController
    }

    AppHeader {
        id: header
        width: parent.width
        logoId: page.home ? page.home.campusLogoId : ""
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: page.controller ? page.controller.loading : true
        visible: running
    }

    Flickable {
        id: flick
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: page.controller ? !page.controller.loading : false
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {}

        ContentFrame {
            width: flick.width
            height: flick.contentHeight
            maxWidth: 1200

            Column {
                id: column
                x: 20
                width: parent.width - 40
                spacing: 20

                Column {
                    width: parent.width
                    spacing: 10
                    Rectangle {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 72
                        height: 72
                        radius: 36
                        color: Theme.surfaceMuted
                        clip: true
                        AppIcon {
                            anchors.centerIn: parent
                            visible: photo.status !== Image.Ready
                            name: "person"
                            size: 40
                            color: Theme.textMuted
                        }
                        Image {
                            id: photo
                            anchors.centerIn: parent
                            width: 52
                            height: 52
                            source: page.controller ? page.controller.fotoUrl : ""
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    Text {
                        objectName: "literaturNama"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Literatur " + (page.controller && page.controller.nama.length > 0 ? page.controller.nama : "-")
                        color: Theme.textPrimary
                        font: Theme.title.bold
                    }
                }

                CoverShelf {
                    width: parent.width
                    title: "Baru-baru Ini Dibaca"
                    tiles: page.controller ? page.controller.baruDibaca : []
                }
                CoverShelf {
                    width: parent.width
                    title: "Lanjutkan Baca"
                    tiles: page.controller ? page.controller.lanjutkanBaca : []
                }
                CoverShelf {
                    objectName: "lemariBuku"
                    width: parent.width
                    title: "Lemari Buku"
                    tiles: page.controller ? page.controller.lemariBuku : []
                }
                CoverShelf {
                    width: parent.width
                    title: "Wishlist"
                    moreRoute: "/wishlist"
                    tiles: page.controller ? page.controller.wishlist : []
                }
            }
        }
    }

    PullToRefresh {
        flickable: flick
        loading: page.controller !== null && page.controller.loading
        onRefresh: if (page.controller) page.controller.muatUlang()
    }
}
