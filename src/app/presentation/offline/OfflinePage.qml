pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/offline", "Koleksi Saya" without the service: the books stored on the device, and the way
// back online.
AppPage {
    id: page
    objectName: "offlinePage"
    title: "Koleksi Saya"

    readonly property OfflinePageController controller: App.screens.offline(page)

    initialFocus: list
    // The reader saves progress on its way out: the list shows it.
    StackView.onActivated: {
        controller.reload()
        page.focusFirst()
    }

    function handleBack() {
        controller.kembali()
        return true
    }

    header: AppBar {
        title: page.title

        ToolIcon {
            objectName: "tombolCari"
            icon: "search"
            tip: page.controller.searchOpen ? "Tutup pencarian" : "Cari buku"
            checked: page.controller.searchOpen
            onActivated: {
                page.controller.onSearch()
                if (page.controller.searchOpen)
                    searchBox.input.forceActiveFocus()
            }
        }
    }

    ContentFrame {
        anchors.fill: parent
        maxWidth: 900

        Column {
            id: top
            x: 16
            y: 8
            width: parent.width - 32
            spacing: 12

            // Offline, and how to get back.
            Rectangle {
                objectName: "pemberitahuanOffline"
                width: parent.width
                height: notice.implicitHeight + 24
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
                        text: "Anda sedang offline. Buku yang pernah Anda buka di perangkat ini tetap dapat dibaca."
                        color: Theme.textPrimary
                        font: Theme.caption.regular
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "pesanSambung"
                        width: parent.width
                        visible: text.length > 0
                        wrapMode: Text.WordWrap
                        text: page.controller.checkMessage
                        color: Theme.danger
                        font: Theme.caption.medium
                        Accessible.role: Accessible.AlertMessage
                        Accessible.name: text
                    }
                    AppButton {
                        objectName: "tombolSambungkan"
                        type: ButtonType.Outlined
                        padding: 8
                        text: page.controller.checking ? "Menghubungkan..." : "Coba Sambungkan"
                        buttonState: page.controller.checking ? ButtonState.Loading : ButtonState.Enable
                        onActivated: page.controller.cobaLagi()
                    }
                }
            }

            SearchBox {
                id: searchBox
                objectName: "cariOffline"
                width: parent.width
                visible: page.controller.searchOpen
                hint: "Pencarian..."
                onChanged: text => page.controller.search(text)
                input.onAccepted: list.forceActiveFocus()
                // Closing with an empty field closes the search; with text, it clears it.
                Keys.onEscapePressed: {
                    if (text.length > 0) {
                        text = ""
                        page.controller.search("")
                    } else {
                        page.controller.onSearch()
                    }
                }
            }
        }

        // Placeholders while the device is read.
        Column {
            anchors.top: top.bottom
            anchors.topMargin: 12
            x: 16
            width: parent.width - 32
            spacing: 16
            visible: page.controller.state.loading
            Repeater {
                model: 10
                delegate: Row {
                    spacing: 24
                    BookCardSkeleton {}
                    Column {
                        spacing: 8
                        anchors.verticalCenter: parent.verticalCenter
                        Repeater {
                            model: 3
                            delegate: Rectangle {
                                width: 160
                                height: 25
                                radius: 8
                                color: Theme.border
                            }
                        }
                    }
                }
            }
        }

        Column {
            objectName: "offlineKosong"
            anchors.top: top.bottom
            anchors.topMargin: 32
            x: 24
            width: parent.width - 48
            spacing: 8
            visible: !page.controller.state.loading && list.count === 0
            EmptyList {
                width: parent.width
                message: "Ups... Belum ada buku pada halaman ini"
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: page.controller.searchText.length > 0
                      ? "Tidak ada judul yang memuat \"" + page.controller.searchText + "\"."
                      : "Segera perbanyak koleksi untuk wawasan lebih luas"
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                visible: !(page.controller.searchText.length > 0)
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Buku yang Anda buka saat tersambung ke internet tersimpan di perangkat ini dan dapat dibaca di sini tanpa internet."
                color: Theme.textMuted
                font: Theme.caption.regular
            }
        }

        ListView {
            id: list
            objectName: "daftarOffline"
            anchors.top: top.bottom
            anchors.topMargin: 12
            anchors.bottom: parent.bottom
            x: 16
            width: parent.width - 32
            clip: true
            spacing: 12
            visible: !page.controller.state.loading
            model: page.controller.books
            keyNavigationEnabled: true
            activeFocusOnTab: true
            boundsBehavior: Flickable.StopAtBounds
            ScrollBar.vertical: ScrollBar {
                Accessible.name: "Gulir halaman"
            }
            Accessible.role: Accessible.List
            Accessible.name: "Koleksi Saya"
            delegate: OfflineBookCard {
                id: card
                objectName: "bukuOffline" + index
                width: ListView.view.width
                focus: ListView.isCurrentItem
                onChosen: {
                    list.currentIndex = index
                    readDialog.show(card)
                }
            }
        }
    }

    OfflineReadDialog {
        id: readDialog
        onRead: id => Router.push(Routes.offlineRead, { bookId: id })
    }
}
