pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/read": the book, one page at a time, with reading tools. The window is kept out of screen
// captures while this screen exists. The collection reader and the offline reader are this
// screen with a controller of their own.
AppPage {
    id: page
    objectName: "readPage"
    title: controller.judul.length > 0 ? controller.judul : "Pembaca"

    // The book to open, and whether only its sample pages are shown.
    required property string bookId
    property bool sample: false
    // Made with the page; the other readers make theirs in `makeController`.
    readonly property ReadController controller: page.makeController()
    // How the book is shown; the session owns it.
    readonly property ReaderViewState view: controller.view
    readonly property bool chromeHidden: page.view.chromeHidden

    function leaveSearch() {
        page.view.searchMode = false
        page.view.chromeHidden = false
        page.view.noSearchResult = false
        // The text stays in the field; Enter on it later searches afresh.
        searchBar.reset()
        viewer.goToPage(controller.currentPage)
        body.forceActiveFocus()
    }
    function startSearch() {
        page.view.searchMode = true
        page.view.chromeHidden = true
        searchBar.focusField()
    }
    function handleBack() {
        if (page.view.searchMode) {
            leaveSearch()
            return true
        }
        return false
    }

    // The reading session this screen shows; the other readers make theirs.
    function makeController(): ReadController {
        return App.screens.read(page, page.bookId, page.sample)
    }

    Component.onCompleted: {
        controller.jumpRequested.connect(number => viewer.goToPage(number))
        if (controller.guardsDisplay)
            controller.secureDisplay(true)
        body.forceActiveFocus()
    }
    // Torn down: leaving the stack, or destroyed with the whole window.
    property bool secured: true
    function release() {
        if (secured) {
            secured = false
            if (controller.guardsDisplay)
                controller.secureDisplay(false)
        }
    }
    StackView.onRemoved: release()
    Component.onDestruction: release()

    // Wide windows show the outline beside the page; compact ones in a sheet.
    readonly property bool wide: WindowSize.of(page.width, page.height) !== WindowSize.Compact
    property bool outlineOpen: true
    property bool thumbnailsOpen: false
    readonly property bool hasOutline: viewer.outline.count > 0
    readonly property bool nightMode: page.view.pageMode === "night"
    // The bars and panels darken with the page at night.
    readonly property ReadColors colors: ReadColors { night: page.nightMode }
    // Narrow windows fit a page's width unless the member chose otherwise for the book.
    readonly property int fit: page.view.fit === ReaderViewState.Width ? PdfView.Width
                               : page.view.fit === ReaderViewState.Page ? PdfView.Page
                               : page.wide ? PdfView.Page : PdfView.Width
    readonly property bool bannerShown: Messages.visible && Messages.kind === Messages.Banner

    // The tools of the bars that a narrow window lists in the "more" menu instead.
    readonly property var overflowEntries: {
        const entries = [{ key: "goto", label: "Menuju halaman", icon: "goto" }]
        if (page.controller.reviewOffered)
            entries.push({ key: "review", label: "Beri resensi", icon: "pencil" })
        if (page.controller.infoOffered)
            entries.push({ key: "info", label: "Info buku", icon: "info" })
        if (page.hasOutline)
            entries.push({ key: "outline", label: "Daftar isi", glyph: page.outlineGlyph })
        if (viewerArea.ready)
            entries.push({ key: "thumbnails", label: "Gambar mini halaman",
                           glyph: page.thumbnailsGlyph, checked: page.thumbnailsOpen })
        entries.push({ key: "colour", label: "Warna halaman", glyph: page.colourGlyph })
        return entries
    }
    readonly property string outlineGlyph: "M4 6 L20 6 M9 12 L20 12 M9 18 L20 18 M4.5 12 L5 12 M4.5 18 L5 18"
    readonly property string thumbnailsGlyph: "M4 5 L10 5 L10 11 L4 11 Z M14 5 L20 5 L20 11 L14 11 Z M4 14 L10 14 L10 20 L4 20 Z M14 14 L20 14 L20 20 L14 20 Z"
    readonly property string colourGlyph: "M12 3.5 A8.5 8.5 0 1 0 12 20.5 A8.5 8.5 0 1 0 12 3.5 Z M12 3.5 L12 20.5 M12 7 L16 7 M12 10.5 L19 10.5 M12 14 L19 14 M12 17.5 L16 17.5"

    function chooseFromOverflow(key: string) {
        overflowMenu.close()
        switch (key) {
        case "goto":
            goToPage.open()
            break
        case "review":
            reviewDialog.open()
            break
        case "info":
            infoSheet.open()
            break
        case "outline":
            page.toggleOutline()
            break
        case "thumbnails":
            page.thumbnailsOpen = !page.thumbnailsOpen
            break
        case "colour":
            pageModes.open()
            break
        }
    }

    function toggleOutline() {
        if (page.wide)
            page.outlineOpen = !page.outlineOpen
        else
            outlineSheet.open()
    }
    function jumpTo(number: int) {
        viewer.goToPage(number)
        body.forceActiveFocus()
    }

    Item {
        id: body
        objectName: "readerBody"
        anchors.fill: parent
        focus: true

        // Page keys only while the body itself has the focus, so typing never turns pages.
        Keys.onPressed: event => {
            if (!body.activeFocus)
                return
            switch (event.key) {
            case Qt.Key_Right:
                viewer.nextPage()
                break
            case Qt.Key_Left:
                viewer.previousPage()
                break
            // A page taller than the view is read down a screenful at a time, then the next.
            case Qt.Key_Space:
                if (event.modifiers & Qt.ShiftModifier)
                    viewer.previousScreen()
                else
                    viewer.nextScreen()
                break
            case Qt.Key_PageDown:
                viewer.nextScreen()
                break
            case Qt.Key_PageUp:
                viewer.previousScreen()
                break
            case Qt.Key_Up:
            case Qt.Key_Down:
                // Over a page larger than the view the arrows move it; otherwise nothing moves.
                viewer.scrollBy(0, event.key === Qt.Key_Down ? 80 : -80)
                break
            case Qt.Key_Home:
                viewer.firstPage()
                break
            case Qt.Key_End:
                viewer.lastPage()
                break
            default:
                return
            }
            event.accepted = true
        }

        Shortcut {
            sequence: "Ctrl+F"
            autoRepeat: true
            onActivated: if (!page.sample) page.startSearch()
        }
        // While a banner shows, Escape is the banner's: it closes it first.
        Shortcut {
            sequence: "Esc"
            autoRepeat: true
            enabled: !page.bannerShown
            onActivated: {
                if (page.view.searchMode)
                    page.leaveSearch()
                else if (page.view.chromeHidden)
                    page.view.chromeHidden = false
                else
                    Router.back()
            }
        }
        // As in every reader: F3 and Shift+F3 move through the hits.
        Shortcut {
            sequence: "F3"
            autoRepeat: true
            enabled: page.view.searchMode
            onActivated: searchBar.nextHit()
        }
        Shortcut {
            sequence: "Shift+F3"
            autoRepeat: true
            enabled: page.view.searchMode
            onActivated: searchBar.previousHit()
        }
        Shortcut {
            sequence: "Ctrl+C"
            onActivated: viewer.copySelection()
        }
        // Zoom by keyboard as with Ctrl and the wheel; Ctrl+0 shows the whole page again.
        Shortcut {
            sequences: ["Ctrl++", "Ctrl+="]
            autoRepeat: true
            onActivated: viewer.zoom = viewer.zoom + 0.25
        }
        Shortcut {
            sequence: "Ctrl+-"
            autoRepeat: true
            onActivated: viewer.zoom = viewer.zoom - 0.25
        }
        Shortcut {
            sequence: "Ctrl+0"
            onActivated: viewer.zoom = 1
        }

        Rectangle {
            id: appBar
            objectName: "readAppBar"
            width: parent.width
            height: page.chromeHidden ? 0 : 56
            clip: true
            color: page.colors.bar
            Behavior on height { NumberAnimation { duration: 150 } }

            // Across the whole width, as the outline beside the page is.
            Item {
                width: parent.width
                height: 56

                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: page.colors.border
                }
                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    ToolIcon {
                        objectName: "tombolTutup"
                        icon: "close"
                        tip: "Tutup"
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: Router.back()
                    }
                    Column {
                        anchors.verticalCenter: parent.verticalCenter
                        width: Math.max(0, appBar.width > 1000 ? 1000 - 8 - 44 - tools.width - 24
                                                              : appBar.width - 8 - 44 - tools.width - 24)
                        Text {
                            objectName: "judulBuku"
                            width: parent.width
                            text: page.controller.judul
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: page.colors.text
                            font: Theme.heading.semiBold
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Text {
                            objectName: "penulisBuku"
                            width: parent.width
                            visible: text.length > 0
                            text: page.controller.penulis
                            textFormat: Text.PlainText
                            elide: Text.ElideRight
                            color: page.colors.textSecondary
                            font: Theme.caption.regular
                        }
                    }
                }
                Row {
                    id: tools
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    ToolIcon {
                        objectName: "tombolCariBuku"
                        visible: !page.sample && !(page.view.searchMode)
                        icon: "search"
                        tip: "Cari dalam buku"
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: page.startSearch()
                    }
                    ToolIcon {
                        objectName: "tombolMenujuHalaman"
                        visible: page.wide
                        icon: "goto"
                        tip: "Menuju halaman"
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: goToPage.open()
                    }
                    ToolIcon {
                        objectName: "tombolTandai"
                        icon: "bookmark"
                        filled: page.controller.currentMarked
                        ink: page.colors.text
                        accent: page.colors.primary
                        tint: filled ? page.colors.primary : page.colors.text
                        tip: filled ? "Hapus tanda halaman ini" : "Tandai halaman ini"
                        onActivated: page.controller.onStarChanged()
                    }
                    ToolIcon {
                        objectName: "tombolResensi"
                        visible: page.wide && page.controller.reviewOffered
                        icon: "pencil"
                        tip: "Beri resensi"
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: reviewDialog.open()
                    }
                    ToolIcon {
                        objectName: "tombolInfo"
                        visible: page.wide && page.controller.infoOffered
                        icon: "info"
                        tip: "Info buku"
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: infoSheet.open()
                    }
                    ToolIcon {
                        id: overflowButton
                        objectName: "tombolMenuLainnya"
                        visible: !page.wide
                        glyph: "M12 4 A1 1 0 1 1 12 6 A1 1 0 1 1 12 4 Z M12 11 A1 1 0 1 1 12 13 A1 1 0 1 1 12 11 Z M12 18 A1 1 0 1 1 12 20 A1 1 0 1 1 12 18 Z"
                        tip: "Menu lainnya"
                        ink: page.colors.text
                        accent: page.colors.primary
                        checked: overflowMenu.opened
                        Accessible.role: Accessible.ButtonMenu
                        onActivated: overflowMenu.open()
                    }
                }
            }
        }

        SearchToolbar {
            id: searchBar
            objectName: "searchToolbar"
            anchors.top: appBar.bottom
            width: parent.width
            height: visible ? implicitHeight : 0
            visible: page.view.searchMode
            viewer: viewer
            colors: page.colors
            onEvent: name => {
                if (name === "onChanged" || name === "Clear Text")
                    page.view.noSearchResult = false
                else if (name === "Cancel Search")
                    page.leaveSearch()
                else if (name === "noResultFound")
                    page.view.noSearchResult = true
            }
        }

        // The whole width between the bars, margins beside the page included, belongs to the
        // viewer: its tap zones reach the window's edges.
        Rectangle {
            id: viewerArea
            anchors.top: searchBar.bottom
            anchors.bottom: thumbnails.top
            width: parent.width
            clip: true
            color: page.colors.backdrop

            readonly property bool ready: page.controller.bookLoaded
                                          && page.controller.pdfReady
                                          && page.controller.errorMessage.length === 0

            Column {
                anchors.centerIn: parent
                width: Math.min(parent.width - 48, 420)
                spacing: 16
                visible: !viewerArea.ready
                Text {
                    objectName: "pesanPembaca"
                    width: parent.width
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: page.controller.errorMessage.length > 0 ? page.controller.errorMessage
                          : page.controller.notFound ? "Buku tidak ditemukan, mohon hubungi admin perguruan tinggi Anda"
                          : "Buku sedang dimuat"
                    color: page.colors.textSecondary
                    font: Theme.body.regular
                }
                AppButton {
                    objectName: "tombolCobaLagiBaca"
                    anchors.horizontalCenter: parent.horizontalCenter
                    width: 160
                    visible: page.controller.errorMessage.length > 0
                             && !page.controller.downloading
                    text: "Coba Lagi"
                    onActivated: page.controller.retry()
                }
                ProgressBar {
                    width: parent.width
                    visible: page.controller.downloading
                    value: page.controller.downloadProgress
                }
            }

            Rectangle {
                id: outlinePanel
                objectName: "panelDaftarIsi"
                width: visible ? Math.min(320, parent.width * 0.32) : 0
                height: parent.height
                visible: viewerArea.ready && page.wide && page.outlineOpen && page.hasOutline
                         && !page.chromeHidden
                color: page.colors.surface
                ReadOutline {
                    anchors.fill: parent
                    outline: viewer.outline
                    colors: page.colors
                    onChosen: number => page.jumpTo(number)
                }
                Rectangle {
                    anchors.right: parent.right
                    width: 1
                    height: parent.height
                    color: page.colors.border
                }
            }

            PdfView {
                id: viewer
                objectName: "pdfView"
                anchors.left: outlinePanel.right
                anchors.right: parent.right
                height: parent.height
                visible: viewerArea.ready
                source: page.controller.pdf
                highlightColor: Theme.primary
                fit: page.fit
                pageMode: page.view.pageMode === "night" ? PdfView.Night
                          : page.view.pageMode === "sepia" ? PdfView.Sepia
                          : PdfView.Normal
                onDocumentLoaded: count => {
                    page.controller.totalPages = count
                    page.controller.lanjutkanKeTerakhir()
                }
                onPageChanged: number => page.controller.onPageChanged(number)
                onFailedChanged: if (failed) page.controller.dropUnreadableCopy()
                // Three zones, 1 : 2 : 1.
                onTapped: fraction => {
                    const v = page.view
                    if (fraction < 0.25) {
                        if (v.chromeHidden) viewer.previousPage(); else v.chromeHidden = true
                    } else if (fraction > 0.75) {
                        if (v.chromeHidden) viewer.nextPage(); else v.chromeHidden = true
                    } else if (!v.searchMode) {
                        v.chromeHidden = !v.chromeHidden
                    }
                }
            }

            Rectangle {
                objectName: "tirai"
                anchors.fill: parent
                visible: (page.controller.screenshotOverlay || page.controller.recordingActive
                             || page.view.noSearchResult)
                color: page.colors.bar
                TapHandler {}
                Text {
                    textFormat: Text.PlainText
                    objectName: "kataTidakDitemukan"
                    anchors.centerIn: parent
                    width: Math.min(parent.width - 48, 420)
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    visible: page.view.noSearchResult
                             && !page.controller.screenshotOverlay && !page.controller.recordingActive
                    // A scanned book has no text to find anything in.
                    text: viewer.bookHasText ? "Kata tidak ditemukan"
                                             : "Buku ini tidak memiliki teks yang dapat dicari"
                    color: page.colors.textSecondary
                    font: Theme.body.regular
                }
            }
        }

        ReadThumbnails {
            id: thumbnails
            objectName: "stripGambarMini"
            anchors.bottom: bottomBar.top
            width: parent.width
            visible: page.thumbnailsOpen && viewerArea.ready && !page.chromeHidden
            height: visible ? implicitHeight : 0
            viewer: viewer
            colors: page.colors
            onChosen: number => page.jumpTo(number)
        }

        Rectangle {
            id: bottomBar
            anchors.bottom: parent.bottom
            width: parent.width
            height: page.chromeHidden ? 0 : 56
            clip: true
            color: page.colors.bar
            Behavior on height { NumberAnimation { duration: 150 } }

            // Across the whole width, as the outline beside the page is.
            Item {
                width: parent.width
                height: 56

                Rectangle {
                    width: parent.width
                    height: 1
                    color: page.colors.border
                }
                Row {
                    anchors.left: parent.left
                    anchors.leftMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 0
                    ToolIcon {
                        objectName: "tombolDaftarTanda"
                        icon: "bookmark"
                        tip: "Halaman Bertanda"
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: markedSheet.open()
                    }
                    // How a page fits the view, remembered for the book.
                    ToolIcon {
                        objectName: "tombolPasLebar"
                        glyph: "M4 5 L4 19 M20 5 L20 19 M7.5 12 L16.5 12 M10 9.5 L7.5 12 L10 14.5 M14 9.5 L16.5 12 L14 14.5"
                        tip: "Pas lebar halaman"
                        checked: page.fit === PdfView.Width
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: page.view.fit = ReaderViewState.Width
                    }
                    ToolIcon {
                        objectName: "tombolPasHalaman"
                        glyph: "M7 3.5 L17 3.5 L17 20.5 L7 20.5 Z M12 7.5 L12 16.5 M9.75 9.75 L12 7.5 L14.25 9.75 M9.75 14.25 L12 16.5 L14.25 14.25"
                        tip: "Pas satu halaman"
                        checked: page.fit === PdfView.Page
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: page.view.fit = ReaderViewState.Page
                    }
                }
                Text {
                    textFormat: Text.PlainText
                    objectName: "indikatorHalaman"
                    anchors.centerIn: parent
                    text: page.controller.totalPages > 0
                            ? page.controller.currentPage + " / " + page.controller.totalPages
                            : String(page.controller.currentPage)
                    color: page.colors.text
                    font: Theme.body.regular
                    Accessible.role: Accessible.StaticText
                    Accessible.name: page.controller.totalPages > 0
                                       ? "Halaman " + page.controller.currentPage + " dari " + page.controller.totalPages
                                       : "Halaman " + page.controller.currentPage
                }
                Row {
                    anchors.right: parent.right
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    spacing: 4
                    ReadZoomControl {
                        viewer: viewer
                        colors: page.colors
                    }
                    ToolIcon {
                        objectName: "tombolDaftarIsi"
                        visible: page.wide && page.hasOutline
                        checked: page.outlineOpen
                        glyph: page.outlineGlyph
                        tip: "Daftar isi"
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: page.toggleOutline()
                    }
                    ToolIcon {
                        objectName: "tombolGambarMini"
                        visible: page.wide && viewerArea.ready
                        checked: page.thumbnailsOpen
                        glyph: page.thumbnailsGlyph
                        tip: "Gambar mini halaman"
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: page.thumbnailsOpen = !page.thumbnailsOpen
                    }
                    ToolIcon {
                        id: modeButton
                        objectName: "tombolWarnaHalaman"
                        visible: page.wide
                        glyph: page.colourGlyph
                        tip: "Warna halaman"
                        ink: page.colors.text
                        accent: page.colors.primary
                        onActivated: pageModes.open()
                    }
                }
            }
        }
    }

    // Above its button on the bottom bar, or below the "more" button of a narrow window.
    ReadPageModes {
        id: pageModes
        objectName: "pilihanWarnaHalaman"
        parent: page.wide ? modeButton : overflowButton
        x: parent ? parent.width - width : 0
        y: page.wide ? -height - 8 : (parent ? parent.height + 4 : 0)
        mode: page.view.pageMode
        colors: page.colors
        onChosen: chosenMode => {
            page.view.pageMode = chosenMode
            pageModes.close()
        }
        onClosed: body.forceActiveFocus()
    }

    ReadOverflowMenu {
        id: overflowMenu
        objectName: "menuLainnyaPopup"
        parent: overflowButton
        x: overflowButton.width - width
        y: overflowButton.height + 4
        entries: page.overflowEntries
        colors: page.colors
        onChosen: key => page.chooseFromOverflow(key)
        // Escape or a click outside gives the keys back to the button that opened it.
        onClosed: overflowButton.forceActiveFocus()
    }

    BottomSheet {
        id: outlineSheet
        objectName: "outlineSheet"
        onClosed: body.forceActiveFocus()
        ReadOutline {
            width: parent.width
            implicitHeight: Math.max(240, page.height * 0.7)
            height: implicitHeight
            outline: viewer.outline
            onChosen: number => {
                outlineSheet.close()
                page.jumpTo(number)
            }
        }
    }

    ReadGoToPage {
        id: goToPage
        controller: page.controller
        onClosed: body.forceActiveFocus()
    }

    ReadReviewDialog {
        id: reviewDialog
        controller: page.controller.review
        onClosed: body.forceActiveFocus()
    }

    BottomSheet {
        id: infoSheet
        objectName: "infoSheet"
        onClosed: body.forceActiveFocus()
        Column {
            width: parent.width
            spacing: 12
            Text {
                textFormat: Text.PlainText
                text: "Info Buku"
                color: Theme.textPrimary
                font: Theme.title.semiBold
            }
            Repeater {
                model: page.controller.info
                delegate: Row {
                    id: infoRow
                    required property string label
                    required property string value
                    objectName: "info" + label
                    spacing: 8
                    Text {
                        textFormat: Text.PlainText
                        width: 110
                        text: infoRow.label
                        color: Theme.textSecondary
                        font: Theme.body.regular
                    }
                    Text {
                        width: 260
                        wrapMode: Text.WordWrap
                        text: infoRow.value
                        textFormat: Text.PlainText
                        color: Theme.textPrimary
                        font: Theme.body.regular
                    }
                }
            }
        }
    }

    BottomSheet {
        id: markedSheet
        objectName: "markedSheet"
        onClosed: body.forceActiveFocus()
        // Every page chosen here is a jump; the sheet makes way for it.
        Connections {
            target: page.controller as QtObject
            enabled: markedSheet.opened
            function onJumpRequested() {
                markedSheet.close()
            }
        }
        Column {
            width: parent.width
            spacing: 8
            Text {
                textFormat: Text.PlainText
                text: "Halaman Bertanda"
                color: Theme.textPrimary
                font: Theme.title.semiBold
            }
            SheetRow {
                width: parent.width
                icon: "history"
                text: "Lanjutkan dari halaman terakhir dibaca"
                onChosen: {
                    markedSheet.close()
                    page.controller.goToLastPageSeen()
                }
            }
            AppDivider {
                width: parent.width
                visible: marks.count > 0
            }
            Repeater {
                id: marks
                model: page.controller.markedPages
                delegate: SheetRow {
                    id: markRow
                    required property int halaman
                    objectName: "tandaHalaman" + markRow.halaman
                    width: parent ? parent.width : 0
                    icon: "bookmark"
                    text: "Halaman " + markRow.halaman
                    // The sheet closes on the jump it asked for.
                    onChosen: page.controller.goToMarkedPage(markRow.halaman)
                }
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                visible: marks.count === 0
                wrapMode: Text.WordWrap
                text: "Belum ada halaman yang ditandai. Ketuk ikon penanda di atas."
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
        }
    }
}
