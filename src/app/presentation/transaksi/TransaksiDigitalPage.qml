import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Layouts
import Halora

// "/transaksi-digital": the member's digital loans and rentals, each on its tab.
AppPage {
    id: page
    objectName: "transaksiDigitalPage"
    title: "Riwayat Pinjam & Sewa"

    readonly property TransaksiDigitalController controller: App.screens.transaksiDigital(page)

    header: AppBar {
        title: page.title
    }

    ContentFrame {
        anchors.fill: parent
        maxWidth: 900

        TabBar {
            id: tabs
            objectName: "tabRiwayat"
            width: parent.width
            background: Rectangle {
                color: Theme.background
                Rectangle {
                    anchors.bottom: parent.bottom
                    width: parent.width
                    height: 1
                    color: Theme.border
                }
            }
            Repeater {
                model: ["Pinjam", "Sewa"]
                delegate: TabButton {
                    id: tab
                    required property string modelData
                    required property int index
                    objectName: "tab" + modelData
                    text: modelData
                    Accessible.name: modelData
                    contentItem: Text {
                        text: tab.text
                        horizontalAlignment: Text.AlignHCenter
                        color: tab.checked ? Theme.primary : Theme.textSecondary
                        font: Theme.body.semiBold
                    }
                    background: Rectangle {
                        color: tab.visualFocus ? Theme.surfaceMuted : "transparent"
                        Rectangle {
                            anchors.bottom: parent.bottom
                            width: parent.width
                            height: 3
                            visible: tab.checked
                            color: Theme.primary
                        }
                    }
                }
            }
        }

        StackLayout {
            anchors.top: tabs.bottom
            anchors.bottom: parent.bottom
            width: parent.width
            currentIndex: tabs.currentIndex

            RiwayatPanel {
                objectName: "panelPinjam"
                list: page.controller.pinjam
                emptyText: "Tidak ada data pinjam digital"
            }
            RiwayatPanel {
                objectName: "panelSewa"
                list: page.controller.sewa
                emptyText: "Tidak ada data sewa digital"
            }
        }
    }
}
