import QtQuick
import QtQuick.Controls.Basic
import Halora

// The "Buku Saya" tab: the member's header and the four shelves.
Item {
    id: page
    objectName: "bukuSayaPage"

    readonly property BukuSayaController controller: App.screens.bukuSaya(page)
    // Coming back to the tab brings the shelves up to date without hiding them.
    onVisibleChanged: if (visible) controller.refresh()

    AppHeader {
        id: header
        width: parent.width
        logoId: App.session.campusLogoId
    }

    BusyIndicator {
        anchors.centerIn: parent
        running: page.controller.state.loading
        visible: running
    }

    Flickable {
        id: flick
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: !page.controller.state.loading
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
                            source: App.session.fotoUrl
                            fillMode: Image.PreserveAspectCrop
                            asynchronous: true
                        }
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "literaturNama"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Literatur " + (App.session.nama.length > 0 ? App.session.nama : "-")
                        color: Theme.textPrimary
                        font: Theme.title.bold
                    }
                }

                // Out of reach: what is shown comes from this device.
                Rectangle {
                    objectName: "pemberitahuanOffline"
                    width: parent.width
                    visible: page.controller.offline
                    height: visible ? notice.implicitHeight + 24 : 0
                    radius: 12
                    color: Qt.rgba(Theme.warning.r, Theme.warning.g, Theme.warning.b, 0.14)
                    Column {
                        id: notice
                        x: 12
                        y: 12
                        width: parent.width - 24
                        spacing: 8
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            wrapMode: Text.WordWrap
                            text: "Tidak dapat terhubung ke layanan. Daftar ini berasal dari perangkat ini dan mungkin belum terbaru."
                            color: Theme.textPrimary
                            font: Theme.caption.regular
                            Accessible.role: Accessible.AlertMessage
                            Accessible.name: text
                        }
                        Row {
                            spacing: 8
                            AppButton {
                                objectName: "tombolKoleksiOffline"
                                type: ButtonType.Outlined
                                padding: 8
                                text: "Baca Offline"
                                onActivated: Router.push(Routes.offline)
                            }
                            AppButton {
                                objectName: "tombolMuatUlangBukuSaya"
                                type: ButtonType.Outlined
                                padding: 8
                                text: "Coba Lagi"
                                onActivated: page.controller.reload()
                            }
                        }
                    }
                }

                CoverShelf {
                    width: parent.width
                    title: "Baru-baru Ini Dibaca"
                    tiles: page.controller.baruDibaca
                }
                CoverShelf {
                    width: parent.width
                    title: "Lanjutkan Baca"
                    tiles: page.controller.lanjutkanBaca
                }
                CoverShelf {
                    objectName: "lemariBuku"
                    width: parent.width
                    title: "Lemari Buku"
                    tiles: page.controller.lemariBuku
                }
                CoverShelf {
                    width: parent.width
                    title: "Wishlist"
                    moreRoute: "/wishlist"
                    tiles: page.controller.wishlist
                }
            }
        }
    }

    PullToRefresh {
        flickable: flick
        loading: page.controller.state.loading
        onRefresh: if (page.controller) page.controller.reload()
    }
}
