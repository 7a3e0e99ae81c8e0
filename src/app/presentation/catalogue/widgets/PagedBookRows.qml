import QtQuick
import QtQuick.Controls.Basic
import Halora

// A paged catalogue list as horizontal book cards, scrolling itself and asking the next page at
// its end: placeholder rows until the first page, `emptyText` when there is nothing, the failure
// with a retry when the first page could not be loaded.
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
    activeFocusOnTab: true
    keyNavigationEnabled: true
    highlightFollowsCurrentItem: true
    boundsBehavior: Flickable.DragOverBounds
    model: placeholders ? placeholderCount : results
    ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.List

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
