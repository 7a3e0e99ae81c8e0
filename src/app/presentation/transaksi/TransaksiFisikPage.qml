import QtQuick
import Halora

// "/transaksi-fisik": the printed books the campus library lent the member.
AppPage {
    id: page
    objectName: "transaksiFisikPage"
    title: "Riwayat Pinjam Fisik"

    readonly property TransaksiFisikController controller: App.screens.transaksiFisik(page)

    header: AppBar {
        title: page.title
    }

    ContentFrame {
        anchors.fill: parent
        maxWidth: 900

        RiwayatPanel {
            objectName: "panelFisik"
            anchors.fill: parent
            list: page.controller.riwayat
            statusChips: true
            emptyText: "Tidak ada data peminjaman"
        }
    }
}
