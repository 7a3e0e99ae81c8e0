import QtQuick
import QtQuick.Controls.Basic
import Halora

// A paged catalogue list as horizontal book cards, scrolling itself and asking the next page at
// its end: placeholder rows until the first page, `emptyText` when there is nothing, the failure
// with a retry when the first page could not be loaded. Tab stops at the current row only; the
// arrow keys move among the rows and Enter opens one.
ListView {
    id: list

    property PagedBookModel results: null
    property int placeholderCount: 10
    property string emptyText: "Buku yang Anda cari tidak ada"
    // The year and synopsis under each card.
    property bool detailed: false
    readonly property bool placeholders: !results || !results.loaded

    signal retry
    // A book of the list is being opened.
    signal opened

    // Enter in the search field: the first hit, when there is one.
    function openFirst() {
        if (placeholders || results.count === 0)
            return
        list.opened()
        Router.push(Routes.book, {holdingId: results.holdingIdAt(0)})
    }

    clip: true
    spacing: 8
    keyNavigationEnabled: true
    highlightFollowsCurrentItem: true
    boundsBehavior: Flickable.DragOverBounds
    model: placeholders ? placeholderCount : results
    ScrollBar.vertical: ScrollBar {
        Accessible.name: "Gulir daftar"
    }
    Accessible.role: Accessible.List
    Accessible.name: "Daftar buku"

    // The keys given to the list go on to its current row; a current row scrolled out of view
    // gives way to the first one that shows in full.
    function focusCurrent() {
        if (!activeFocus || !currentItem)
            return
        const top = currentItem.y - contentY
        if (top < 0 || top + currentItem.height > height) {
            const shown = indexAt(width / 2, contentY + 1)
            const cut = shown >= 0 && itemAtIndex(shown) && itemAtIndex(shown).y < contentY
            const next = cut && shown + 1 < count ? shown + 1 : shown
            if (next >= 0 && next !== currentIndex) {
                currentIndex = next
                return
            }
        }
        if (Window.activeFocusItem === list)
            currentItem.forceActiveFocus(Qt.TabFocusReason)
    }

    onCurrentIndexChanged: if (activeFocus && currentItem) currentItem.forceActiveFocus(Qt.TabFocusReason)
    // Once the focus change that brought the keys is over.
    onActiveFocusChanged: if (activeFocus) focusLater.restart()

    Timer {
        id: focusLater
        interval: 0
        onTriggered: list.focusCurrent()
    }
    // A list filled after it was made has no current row, and so no Tab stop.
    onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0

    onAtYEndChanged: if (atYEnd && results && !placeholders) results.loadMore()
    Keys.onReturnPressed: if (currentItem) (currentItem as PagedBookRow).open()
    Keys.onEnterPressed: if (currentItem) (currentItem as PagedBookRow).open()

    delegate: PagedBookRow {
        width: ListView.view.width
        placeholder: (ListView.view as PagedBookRows).placeholders
        detailed: (ListView.view as PagedBookRows).detailed
        onOpened: (ListView.view as PagedBookRows).opened()
    }

    footer: PagedListFooter {
        width: ListView.view.width
        results: (ListView.view as PagedBookRows).results
    }

    Column {
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 16
        visible: list.results !== null && (list.results.failure.length > 0
                 || (list.results.loaded && list.results.count === 0))
        EmptyList {
            objectName: "daftarKosong"
            width: parent.width
            message: list.results && list.results.failure.length > 0 ? list.results.failure
                                                                     : list.emptyText
        }
        AppButton {
            objectName: "tombolCobaLagi"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            visible: list.results !== null && list.results.failure.length > 0
            type: ButtonType.Outlined
            text: "Coba Lagi"
            onActivated: list.retry()
        }
    }
}
