import QtQuick
import QtQuick.Controls.Basic
import Halora

// A paged catalogue list as a grid of book cards, scrolling itself and asking the next page at
// its end: placeholder cards until the first page, `emptyText` when there is nothing, the failure
// with a retry when the first page could not be loaded.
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
    activeFocusOnTab: true
    keyNavigationEnabled: true
    boundsBehavior: Flickable.DragOverBounds
    cellWidth: width / Math.max(1, columns)
    cellHeight: 262 + gap
    model: placeholders ? placeholderCount : results
    ScrollBar.vertical: ScrollBar {}
    Accessible.role: Accessible.List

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
