import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/statistik": what the service recorded of the member's reading: a summary, the categories
// read most, and the reading time of the last seven days.
ScrollPage {
    id: page
    objectName: "statistikPage"

    readonly property StatistikController controller: App.screens.statistik(page)
    readonly property bool loading: controller.state.loading

    title: "Statistik"

    overlay: [
        BusyIndicator {
            anchors.centerIn: parent
            running: page.loading
            visible: running
        },
        PullToRefresh {
            flickable: page.flickable
            loading: page.loading
            onRefresh: page.controller.load()
        }
    ]

    contentMaxWidth: 900
    flickable.visible: !page.loading

    component SectionTitle: Text {
        color: Theme.textPrimary
        font: Theme.heading.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    component EmptyBox: Rectangle {
        property alias text: label.text
        height: 120
        radius: 12
        color: Theme.surface
        border.color: Theme.border
        Text {
            textFormat: Text.PlainText
            id: label
            anchors.centerIn: parent
            color: Theme.textMuted
            font: Theme.body.regular
        }
    }
    component SummaryCard: Rectangle {
        id: summary
        property string icon
        property string value
        property string label
        height: 96
        radius: 12
        color: Theme.surface
        border.color: Theme.border
        Accessible.role: Accessible.StaticText
        Accessible.name: label + ": " + value
        AppIcon {
            id: summaryIcon
            x: 16
            anchors.verticalCenter: parent.verticalCenter
            name: summary.icon
            size: 28
            color: Theme.primary
        }
        Column {
            anchors.left: summaryIcon.right
            anchors.leftMargin: 12
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            Text {
                textFormat: Text.PlainText
                width: parent.width
                elide: Text.ElideRight
                text: summary.value
                color: Theme.textPrimary
                font: Theme.display.bold
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                elide: Text.ElideRight
                text: summary.label
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
        }
    }

    SectionTitle {
        text: "Bulanan"
    }
    Row {
        width: parent.width
        spacing: 12
        SummaryCard {
            objectName: "bukuDibaca"
            width: (parent.width - 12) / 2
            icon: "book"
            value: page.controller.totalBukuDibaca
            label: "Buku Dibaca"
        }
        SummaryCard {
            objectName: "waktuBaca"
            width: (parent.width - 12) / 2
            icon: "clock"
            value: page.controller.totalWaktuBaca
            label: "Total Waktu Baca"
        }
    }

    SectionTitle {
        text: "Paling Banyak Dibaca"
    }
    CategoryRingChart {
        objectName: "grafikKategori"
        width: parent.width
        visible: page.controller.kategori.count > 0
        model: page.controller.kategori
        title: "Paling Banyak Dibaca"
    }
    EmptyBox {
        width: parent.width
        visible: page.controller.kategori.count === 0
        text: "Belum ada riwayat baca"
    }

    SectionTitle {
        text: "Waktu untuk Baca"
    }
    DurationBarChart {
        objectName: "grafikDurasi"
        width: parent.width
        visible: page.controller.durasi.count > 0 && !page.controller.weekWithoutReading
        model: page.controller.durasi
        axisTop: page.controller.axisTop
        axisLabels: page.controller.axisLabels
    }
    EmptyBox {
        width: parent.width
        objectName: "durasiKosong"
        visible: page.controller.durasi.count === 0 || page.controller.weekWithoutReading
        text: page.controller.weekWithoutReading ? "Belum ada waktu baca minggu ini"
                                                 : "Belum ada data durasi"
    }
}
