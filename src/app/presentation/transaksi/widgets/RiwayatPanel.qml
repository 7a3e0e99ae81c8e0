pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// A history list: its search, its filters (the status chips of printed books, the date range),
// and the cards, with their loading, empty and failed states.
Item {
    id: panel

    property RiwayatList list: null
    property bool statusChips: false
    property string emptyText

    SearchBox {
        id: search
        objectName: "cariRiwayat"
        x: 20
        y: 12
        width: parent.width - 40
        hint: "Cari judul atau penulis..."
        text: panel.list ? panel.list.search : ""
        onChanged: text => panel.list.setSearch(text)
    }

    Flickable {
        id: filters
        anchors.top: search.bottom
        anchors.topMargin: 12
        x: 20
        width: parent.width - 40
        height: 36
        contentWidth: filterRow.implicitWidth
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: filterRow
            spacing: 8
            Repeater {
                model: panel.statusChips ? [["Semua", ""], ["Dipinjam", "DIPINJAM"], ["Dikembalikan", "DIKEMBALIKAN"]] : []
                delegate: FilterPill {
                    required property var modelData
                    objectName: "status" + (modelData[1].length > 0 ? modelData[1] : "SEMUA")
                    text: modelData[0]
                    marked: panel.list !== null && panel.list.status === modelData[1]
                    onActivated: panel.list.setStatus(modelData[1])
                }
            }
            FilterPill {
                id: dateChip
                objectName: "tombolTanggal"
                icon: "calendar"
                text: panel.list && panel.list.rangeText.length > 0 ? panel.list.rangeText : "Tanggal"
                marked: panel.list !== null && panel.list.rangeText.length > 0
                onActivated: {
                    const chosen = panel.list.rangeText.length > 0
                    picker.openWith(chosen ? panel.list.dari : null, chosen ? panel.list.sampai : null)
                }
            }
            AppIcon {
                objectName: "hapusFilter"
                anchors.verticalCenter: parent.verticalCenter
                visible: panel.list !== null && panel.list.rangeText.length > 0
                name: "close"
                size: 20
                color: Theme.textSecondary
                activeFocusOnTab: visible
                Accessible.role: Accessible.Button
                Accessible.name: "Hapus filter"
                Accessible.onPressAction: panel.list.clearFilters()
                Keys.onReturnPressed: panel.list.clearFilters()
                Keys.onSpacePressed: panel.list.clearFilters()
                TapHandler {
                    onTapped: panel.list.clearFilters()
                }
            }
        }
    }

    ListView {
        id: cards
        objectName: "daftarRiwayat"
        anchors.top: filters.bottom
        anchors.topMargin: 12
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        spacing: 12
        visible: panel.list !== null && !panel.list.state.loading && panel.list.state.errorMessage.length === 0
        model: panel.list ? panel.list.shown : null
        boundsBehavior: Flickable.DragOverBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Gulir halaman"
        }
        delegate: RiwayatCard {
            required judul
            required penulis
            required sampul
            required statusLabel
            required nada
            required detail
            required detailTerlambat
            x: 20
            width: ListView.view.width - 40
        }
    }

    PullToRefresh {
        flickable: cards
        loading: panel.list !== null && panel.list.state.loading
        onRefresh: panel.list.reload()
    }

    EmptyList {
        objectName: "riwayatKosong"
        anchors.top: filters.bottom
        anchors.topMargin: 24
        x: 20
        width: parent.width - 40
        visible: panel.list !== null && panel.list.empty
        message: panel.list && (panel.list.search.length > 0 || panel.list.status.length > 0 || panel.list.rangeText.length > 0)
                 ? "Tidak ada yang cocok dengan pencarian atau filter Anda"
                 : panel.emptyText
    }

    // Placeholders while loading.
    Column {
        anchors.top: filters.bottom
        anchors.topMargin: 12
        x: 20
        width: parent.width - 40
        spacing: 12
        visible: panel.list !== null && panel.list.state.loading
        Repeater {
            model: panel.statusChips ? 8 : 6
            delegate: Rectangle {
                width: parent ? parent.width : 0
                height: 100
                radius: 8
                color: Theme.surfaceMuted
            }
        }
    }

    // A failed load: why, and the way on.
    Column {
        objectName: "riwayatGagal"
        anchors.top: filters.bottom
        anchors.topMargin: 32
        x: 20
        width: parent.width - 40
        spacing: 12
        visible: panel.list !== null && !panel.list.state.loading && panel.list.state.errorMessage.length > 0
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            text: panel.list ? panel.list.state.errorMessage : ""
            color: Theme.textSecondary
            font: Theme.body.regular
        }
        AppButton {
            objectName: "tombolCobaLagi"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            type: ButtonType.Outlined
            text: "Coba Lagi"
            onActivated: panel.list.reload()
        }
    }

    DateRangePicker {
        id: picker
        onAccepted: (start, end) => panel.list.setRange(start, end)
        onCleared: panel.list.clearRange()
    }
}
