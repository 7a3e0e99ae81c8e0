import QtQuick
import QtQuick.Controls.Basic
import Halora

// The "Buku Saya" tab: the member's header, the books the member holds (the ones being read
// first), then the books read lately and the wishlist. Each book is on one shelf only.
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

    LoadStateView {
        anchors.centerIn: flick
        width: Math.min(parent.width - 48, 420)
        state: page.controller.state
        onRetry: page.controller.reload()
    }

    Flickable {
        id: flick
        anchors.top: header.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        visible: page.controller.state.done
        contentHeight: column.implicitHeight + 32
        clip: true
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Gulir Buku Saya"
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
                spacing: 24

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
                            Accessible.ignored: true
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
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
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

                LoanShelf {
                    objectName: "lanjutkanBaca"
                    width: parent.width
                    title: "Lanjutkan Baca"
                    loans: page.controller.lanjutkanBaca
                    emptyText: "Belum ada buku yang sedang dibaca"
                }
                LoanShelf {
                    objectName: "lemariBuku"
                    width: parent.width
                    title: "Lemari Buku"
                    loans: page.controller.lemariBuku
                    emptyText: page.controller.lanjutkanBaca.count > 0
                               ? "Semua buku Anda sedang dibaca"
                               : "Belum ada buku. Pinjam atau sewa buku dari halaman buku untuk mulai membaca."
                }
                CoverShelf {
                    objectName: "baruDibaca"
                    width: parent.width
                    title: "Baru-baru Ini Dibaca"
                    tiles: page.controller.baruDibaca
                    emptyText: page.controller.baruDibacaHeld
                               ? "Buku yang baru Anda baca ada di rak di atas"
                               : "Belum ada buku"
                }
                CoverShelf {
                    objectName: "wishlistBukuSaya"
                    width: parent.width
                    title: "Wishlist"
                    moreRoute: Routes.wishlist
                    tiles: page.controller.wishlist
                    emptyText: page.controller.wishlistHeld
                               ? "Buku di wishlist Anda sudah ada di rak di atas"
                               : "Belum ada buku"
                }
            }
        }
    }

    PullToRefresh {
        flickable: flick
        loading: page.controller.state.loading
        onRefresh: page.controller.reload()
    }
}
