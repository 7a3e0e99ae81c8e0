pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halora

// The options sheet: the free loan when a copy is ready, and the rental schemes. The sheet is as
// tall as its content within the window; what does not fit scrolls by drag, wheel or keys.
BottomSheet {
    id: sheet
    objectName: "bookReadOptions"

    required property BookController controller

    // The keys reach the content as soon as the sheet is open.
    focus: true

    // Every opening starts at the top, with the keys on the content rather than on a button
    // focused the last time.
    onAboutToShow: {
        flick.focus = true
        flick.scrollTo(0)
    }

    // The sheet's single child, so the sheet takes its height from the content.
    Flickable {
        id: flick
        objectName: "isiOpsi"

        readonly property real maxContentY: Math.max(0, contentHeight - height)
        // An arrow key moves by about a row; a page key by a view less a row, kept in sight.
        readonly property real keyStep: 48
        readonly property real pageStep: Math.max(keyStep, height - keyStep)

        function scrollTo(y) {
            cancelFlick()
            contentY = Math.max(0, Math.min(maxContentY, y))
        }
        // Brings an item of the content fully into view, with the least scroll that does.
        function reveal(child) {
            const top = child.mapToItem(content, 0, 0).y
            if (top < contentY)
                scrollTo(top)
            else if (top + child.height > contentY + height)
                scrollTo(top + child.height - height)
        }

        width: sheet.availableWidth
        height: sheet.availableHeight
        implicitHeight: content.implicitHeight
        contentHeight: content.implicitHeight
        clip: true
        focus: true
        // The sheet as a screen reader hears it: a dialog named by the button that opened it.
        Accessible.role: Accessible.Dialog
        Accessible.name: "Pinjam / Sewa Buku"
        interactive: AppScrollBehavior.interactive
        boundsBehavior: AppScrollBehavior.boundsBehavior
        flickDeceleration: AppScrollBehavior.flickDeceleration
        maximumFlickVelocity: AppScrollBehavior.maximumFlickVelocity
        pressDelay: AppScrollBehavior.pressDelay

        // In the sheet's right padding, where it covers none of the options. It hangs on the
        // sheet's own item, the content item's parent: a second child beside the list would cost
        // the sheet its content height, and the background takes no input.
        ScrollBar.vertical: ScrollBar {
            parent: sheet.contentItem.parent
            x: sheet.leftPadding + flick.width + 7
            y: sheet.topPadding
            height: flick.height
            policy: flick.maxContentY > 0 ? ScrollBar.AlwaysOn : ScrollBar.AlwaysOff
            Accessible.name: "Gulir pilihan"
        }

        Keys.onPressed: event => {
            switch (event.key) {
            case Qt.Key_Up:
                flick.scrollTo(flick.contentY - flick.keyStep)
                break
            case Qt.Key_Down:
                flick.scrollTo(flick.contentY + flick.keyStep)
                break
            case Qt.Key_PageUp:
                flick.scrollTo(flick.contentY - flick.pageStep)
                break
            case Qt.Key_PageDown:
                flick.scrollTo(flick.contentY + flick.pageStep)
                break
            case Qt.Key_Home:
                flick.scrollTo(0)
                break
            case Qt.Key_End:
                flick.scrollTo(flick.maxContentY)
                break
            default:
                return
            }
            event.accepted = true
        }

        // A button reached with Tab comes into view.
        Connections {
            target: flick.Window.window
            function onActiveFocusItemChanged() {
                const focused = flick.Window.activeFocusItem
                for (let item = focused; item; item = item.parent) {
                    if (item === content) {
                        flick.reveal(focused)
                        return
                    }
                }
            }
        }

        Column {
            id: content
            width: flick.width
            spacing: 14

            Row {
                width: parent.width
                spacing: 14
                Rectangle {
                    width: 80
                    height: 120
                    radius: 8
                    color: Theme.surfaceMuted
                    clip: true
                    Image {
                        anchors.fill: parent
                        source: Utils.publicAsset(sheet.controller.sampul)
                        fillMode: Image.PreserveAspectCrop
                        asynchronous: true
                        // The title beside it says which book this is.
                        Accessible.ignored: true
                    }
                }
                Column {
                    width: parent.width - 94
                    spacing: 6
                    Text {
                        width: parent.width
                        maximumLineCount: 2
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        text: sheet.controller.judul
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font: Theme.heading.bold
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Text {
                        width: parent.width
                        maximumLineCount: 2
                        wrapMode: Text.WordWrap
                        elide: Text.ElideRight
                        text: sheet.controller.penerbit
                        textFormat: Text.PlainText
                        color: Theme.textSecondary
                        font: Theme.caption.regular
                        Accessible.role: Accessible.StaticText
                        Accessible.name: "Penerbit " + text
                    }
                    Pill {
                        text: sheet.controller.tahunTerbit
                    }
                }
            }
            AppDivider {
                width: parent.width
            }
            Pill {
                objectName: "sisaToken"
                text: "Sisa Token Anda " + (sheet.controller.saldoToken)
            }
            OptionsCard {
                objectName: "opsiPinjam"
                width: parent.width
                title: "Pinjam"
                subtitle: "(Gratis)"
                note: sheet.controller.siapPinjam > 0 ? "Tersedia: " + sheet.controller.siapPinjam : ""
                choosable: sheet.controller.siapPinjam > 0
                selected: sheet.controller.loanChosen
                onChosen: sheet.controller.chooseLoan()
            }
            Text {
                objectName: "keteranganPinjam"
                width: parent.width
                visible: text.length > 0
                wrapMode: Text.WordWrap
                text: sheet.controller.keterangan
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font: Theme.caption.regular
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            BusyIndicator {
                width: 24
                height: 24
                visible: !sheet.controller.schemesLoaded
                running: visible
            }
            Repeater {
                model: sheet.controller.schemes
                delegate: OptionsCard {
                    id: option
                    required property string skemaId
                    required property string judul
                    required property string subjudul
                    required property bool kurang
                    required property int index
                    objectName: "opsiSewa" + index
                    width: parent ? parent.width : 0
                    title: option.judul
                    subtitle: option.subjudul
                    note: option.kurang ? "Token kurang" : ""
                    // Null while the screen is closing.
                    readonly property BookController book: sheet.controller
                    selected: book ? book.selectedOption === option.skemaId : false
                    onChosen: if (book) book.choose(option.skemaId)
                }
            }
            AppButton {
                objectName: "tombolKirim"
                width: parent.width
                text: sheet.controller.actionText
                buttonState: sheet.controller.submitState
                onActivated: {
                    // Buying tokens opens another screen: the sheet steps aside first.
                    if (sheet.controller.shortOfTokens)
                        sheet.close()
                    sheet.controller.submit()
                }
            }
            AppButton {
                objectName: "tombolTutupOpsi"
                width: parent.width
                type: ButtonType.Outlined
                text: "Tutup"
                onActivated: sheet.close()
            }
        }
    }

    // A rounded label; what it shows comes from the service, so it is never read as markup.
    component Pill: Rectangle {
        property alias text: label.text
        implicitWidth: label.implicitWidth + 20
        implicitHeight: 26
        radius: 13
        color: Theme.surfaceMuted
        Accessible.role: Accessible.StaticText
        Accessible.name: label.text
        Text {
            id: label
            anchors.centerIn: parent
            textFormat: Text.PlainText
            color: Theme.textPrimary
            font: Theme.caption.semiBold
        }
    }
}
