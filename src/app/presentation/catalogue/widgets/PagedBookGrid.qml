import QtQuick
import QtQuick.Controls.Basic
import Halora

// A paged catalogue list as a grid of book cards, scrolling itself and asking the next page at
// its end: placeholder cards until the first page, `emptyText` when there is nothing, the failure
// with a retry when the first page could not be loaded. Tab stops at the current card only (and
// at its wishlist toggle); the arrow keys move among the cards and Enter opens one.
GridView {
    id: grid

    property PagedBookModel results: null
    property int columns: 2
    property int placeholderCount: 10
    property string emptyText: "Buku yang Anda cari tidak ada"
    readonly property bool placeholders: !results || !results.loaded
    readonly property int gap: 16

    signal retry

    clip: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.DragOverBounds
    cellWidth: width / Math.max(1, columns)
    cellHeight: 262 + gap
    model: placeholders ? placeholderCount : results
    ScrollBar.vertical: ScrollBar {
        Accessible.name: "Gulir halaman"
    }
    Accessible.role: Accessible.List
    Accessible.name: "Daftar buku"

    // The keys given to the grid go on to its current card; a current card scrolled out of view
    // gives way to the first one that shows in full.
    function focusCurrent() {
        if (!activeFocus || !currentItem)
            return
        const top = currentItem.y - contentY
        if (top < 0 || top + cellHeight > height) {
            const row = Math.ceil((contentY - originY) / cellHeight)
            const shown = indexAt(cellWidth / 2, originY + (row + 0.5) * cellHeight)
            if (shown >= 0 && shown !== currentIndex) {
                currentIndex = shown
                return
            }
        }
        if (Window.activeFocusItem === grid)
            currentItem.forceActiveFocus(Qt.TabFocusReason)
    }

    onCurrentIndexChanged: if (activeFocus && currentItem) currentItem.forceActiveFocus(Qt.TabFocusReason)
    // Once the focus change that brought the keys is over.
    onActiveFocusChanged: if (activeFocus) focusLater.restart()

    Timer {
        id: focusLater
        interval: 0
        onTriggered: grid.focusCurrent()
    }
    // A grid filled after it was made has no current card, and so no Tab stop.
    onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0

    onAtYEndChanged: if (atYEnd && results && !placeholders) results.loadMore()
    Keys.onReturnPressed: if (currentItem) (currentItem as PagedBookCell).open()
    Keys.onEnterPressed: if (currentItem) (currentItem as PagedBookCell).open()

    delegate: PagedBookCell {
        width: (GridView.view as PagedBookGrid).cellWidth
        height: (GridView.view as PagedBookGrid).cellHeight
        gap: (GridView.view as PagedBookGrid).gap
        placeholder: (GridView.view as PagedBookGrid).placeholders
    }

    footer: PagedListFooter {
        width: GridView.view.width
        results: (GridView.view as PagedBookGrid).results
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 16
        visible: grid.results !== null && (grid.results.failure.length > 0
                 || (grid.results.loaded && grid.results.count === 0))
        EmptyList {
            objectName: "daftarKosong"
            width: parent.width
            message: grid.results && grid.results.failure.length > 0 ? grid.results.failure
                                                                     : grid.emptyText
        }
        AppButton {
            objectName: "tombolCobaLagi"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            visible: grid.results !== null && grid.results.failure.length > 0
            type: ButtonType.Outlined
            text: "Coba Lagi"
            onActivated: grid.retry()
        }
    }
}
