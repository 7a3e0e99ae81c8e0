import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/book": one book of the campus catalogue, and the way to borrow or rent it.
AppPage {
    id: page
    objectName: "bookPage"
    title: "Detail Buku"
    initialFocus: mainAction

    // The catalogue entry (holding) the screen opens with.
    required property string holdingId
    readonly property BookController controller: App.screens.book(page, page.holdingId)
    readonly property bool compact: WindowSize.of(Window.width, Window.height) === WindowSize.Compact

    Component.onCompleted: controller.berhasil.connect(() => optionsSheet.close())

    header: AppBar {
        title: page.title
    }

    LoadStateView {
        objectName: "bukuBelumTerbaca"
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        state: page.controller.state
        onRetry: page.controller.reload()
    }

    Flickable {
        id: flick
        visible: page.controller.state.done
        anchors.fill: parent
        contentHeight: column.implicitHeight + 40
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Gulir halaman"
        }

        FocusReveal {
            flickable: flick
        }

        ContentFrame {
            width: flick.width
            height: flick.contentHeight
            maxWidth: 900

            Column {
                id: column
                x: 20
                width: parent.width - 40
                spacing: 20

                Text {
                    textFormat: Text.PlainText
                    width: parent.width
                    horizontalAlignment: page.compact ? Text.AlignHCenter : Text.AlignLeft
                    text: page.controller.kategori
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: Theme.display.pixelSize
                    font.bold: true
                    font.letterSpacing: 1.5
                    Accessible.role: Accessible.StaticText
                    Accessible.name: "Kategori " + text
                    Accessible.ignored: text.length === 0
                }

                Grid {
                    width: parent.width
                    columns: page.compact ? 1 : 2
                    columnSpacing: 32
                    rowSpacing: 20

                    Item {
                        width: page.compact ? parent.width : 187
                        height: cover.height
                        BookCover {
                            id: cover
                            anchors.horizontalCenter: parent.horizontalCenter
                            width: Math.min(187, parent.width)
                            assetSampulId: page.controller.sampul
                            Accessible.role: Accessible.Graphic
                            Accessible.name: "Sampul buku " + (page.controller.judul)
                        }
                    }

                    Column {
                        width: page.compact ? parent.width : parent.width - 187 - 32
                        spacing: 16
                        BookDetail {
                            width: parent.width
                            controller: page.controller
                        }
                        AppButton {
                            id: mainAction
                            objectName: "tombolPinjamSewa"
                            width: parent.width
                            text: page.controller.inCollection ? "Baca Buku" : "Pinjam / Sewa Buku"
                            // Busy until the service says whether the book is already the member's.
                            buttonState: page.controller.collectionChecked
                                         ? ButtonState.Enable : ButtonState.Loading
                            onActivated: {
                                if (page.controller.inCollection)
                                    Router.push(Routes.read, page.controller.readerArguments("read"))
                                else
                                    optionsSheet.open()
                            }
                        }
                        // Until when the borrowed or rented book is the member's.
                        Row {
                            objectName: "masaPinjam"
                            visible: page.controller.masaPinjam.length > 0
                            width: parent.width
                            spacing: 8
                            Accessible.role: Accessible.StaticText
                            Accessible.name: page.controller.masaPinjam
                            AppIcon {
                                id: clock
                                anchors.verticalCenter: parent.verticalCenter
                                name: "clock"
                                size: 16
                                color: untilText.color
                            }
                            Text {
                                id: untilText
                                textFormat: Text.PlainText
                                anchors.verticalCenter: parent.verticalCenter
                                width: parent.width - clock.width - parent.spacing
                                wrapMode: Text.WordWrap
                                text: page.controller.masaPinjam
                                color: page.controller.masaPinjamHampirBerakhir ? Theme.warning
                                                                                : Theme.textSecondary
                                font: page.controller.masaPinjamHampirBerakhir ? Theme.caption.semiBold
                                                                               : Theme.caption.regular
                            }
                        }
                        Row {
                            width: parent.width
                            spacing: 12
                            AppButton {
                                width: wish.visible ? (parent.width - parent.spacing) / 2 : parent.width
                                type: ButtonType.Outlined
                                text: "Baca Sampel"
                                onActivated: Router.push(Routes.read, page.controller.readerArguments("sample"))
                            }
                            WishlistButton {
                                id: wish
                                objectName: "tombolWishlist"
                                width: (parent.width - parent.spacing) / 2
                                height: 48
                                visible: loaded && page.controller.detailLoaded
                                holdingId: page.holdingId
                                label: "Tambah Wishlist"
                                wishedLabel: "Di Wishlist"
                            }
                        }
                    }
                }

                Rectangle {
                    width: parent.width
                    visible: about.count > 0
                    height: aboutColumn.implicitHeight + 32
                    radius: 12
                    color: Theme.surface
                    border.width: 1
                    border.color: Theme.border
                    Column {
                        id: aboutColumn
                        x: 16
                        y: 16
                        width: parent.width - 32
                        spacing: 12
                        Repeater {
                            id: about
                            model: page.controller.tentang
                            delegate: Row {
                                id: fact
                                required property string label
                                required property string value
                                width: parent ? parent.width : 0
                                Accessible.role: Accessible.StaticText
                                Accessible.name: fact.label + ": " + fact.value
                                Text {
                                    textFormat: Text.PlainText
                                    width: fact.width * 2 / 5
                                    text: fact.label
                                    color: Theme.textSecondary
                                    font: Theme.caption.regular
                                }
                                Text {
                                    textFormat: Text.PlainText
                                    width: fact.width * 3 / 5
                                    horizontalAlignment: Text.AlignRight
                                    wrapMode: Text.WordWrap
                                    text: fact.value
                                    color: Theme.textPrimary
                                    font: Theme.caption.bold
                                }
                            }
                        }
                    }
                }
            }
        }
    }

    BookReadOptions {
        id: optionsSheet
        controller: page.controller
        sheetHeight: page.height * 0.65
    }
}
