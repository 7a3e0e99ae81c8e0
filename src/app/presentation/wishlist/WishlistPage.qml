import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/wishlist": the wished books of the campus, with a title search and a title sort.
AppPage {
    id: page
    objectName: "wishlistPage"
    title: "Wishlist"

    readonly property WishlistController controller: App.screens.wishlist(page)
    readonly property int sizeClass: WindowSize.of(Window.width, Window.height)
    readonly property int columns: WindowSize.responsive(sizeClass, 4, 2, 3)

    header: AppBar {
        title: page.title
        // The screen is pushed from the my-books tab, so it offers the way back; as a tab it has none.
        showBack: page.StackView.index > 0

        ToolIcon {
            objectName: "tombolUrutkan"
            icon: "swap-vert"
            tip: "Urutkan"
            onActivated: page.controller.sort()
        }
    }

    ContentFrame {
        anchors.fill: parent
        maxWidth: 900

        SearchBox {
            id: search
            objectName: "cariWishlist"
            x: 20
            y: 16
            width: parent.width - 40
            hint: "Cari di wishlist..."
            onChanged: text => page.controller.search(text)
        }

        Flickable {
            id: flick
            anchors.top: search.bottom
            anchors.topMargin: 16
            anchors.bottom: parent.bottom
            width: parent.width
            // Always scrollable, so that a short list can still be pulled to refresh.
            contentHeight: Math.max(height + 1, body.implicitHeight + 32)
            boundsBehavior: Flickable.DragOverBounds
            clip: true
            ScrollBar.vertical: ScrollBar {
                Accessible.name: "Gulir halaman"
            }

            // Tabbing to a card below the fold brings it into view.
            FocusReveal {
                flickable: flick
            }

            Column {
                id: body
                x: 20
                width: flick.width - 40

                BookCardGrid {
                    objectName: "wishlistGrid"
                    Accessible.name: "Wishlist"
                    width: parent.width + gap
                    visible: !placeholder.visible
                    columns: page.columns
                    confirmRemoval: true
                    // Placeholder cards until the first load.
                    cards: page.controller.shown
                    placeholderCount: 10
                }

                EmptyList {
                    id: placeholder
                    objectName: "wishlistKosong"
                    width: parent.width
                    topPadding: 40
                    visible: page.controller.loaded
                             && (page.controller.empty || page.controller.shown.count === 0)
                    message: page.controller.empty && page.controller.state.errorMessage.length > 0
                             ? page.controller.state.errorMessage
                             : page.controller.empty ? "Anda belum mempunyai wishlist buku"
                             : "Buku yang Anda cari tidak ada"
                }

                AppButton {
                    objectName: "wishlistCobaLagi"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160
                    visible: placeholder.visible && page.controller.state.errorMessage.length > 0
                    type: ButtonType.Outlined
                    text: "Coba Lagi"
                    onActivated: page.controller.reload()
                }
            }
        }

        PullToRefresh {
            flickable: flick
            onRefresh: {
                search.text = ""
                page.controller.reload()
            }
        }
    }
}
