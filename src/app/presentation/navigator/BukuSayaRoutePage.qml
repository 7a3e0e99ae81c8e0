import QtQuick
import Halora

// "/buku-saya": the my-books tab as a route of its own.
AppPage {
    objectName: "bukuSayaRoutePage"

    BukuSayaPage {
        anchors.fill: parent
    }
}
