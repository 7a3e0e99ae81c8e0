import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/about-app": what the product is, its dates and this build's version.
ScrollPage {
    id: page
    objectName: "aboutAppPage"
    title: "Tentang Aplikasi"

    component Paragraph: Text {
        width: parent ? parent.width : 0
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignJustify
        color: Theme.textPrimary
        font: Theme.body.regular
    }

    columnSpacing: 12

    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: Math.min(page.width / 2, 320)
        height: width * Math.max(1, implicitHeight) / Math.max(1, implicitWidth)
        source: Theme.productLogo
        fillMode: Image.PreserveAspectFit
        Accessible.role: Accessible.Graphic
        Accessible.name: "Halora"
    }

    Paragraph {
        text: "HALORA adalah platform literatur digital untuk mendukung kebutuhan literatur bagi mahasiswa dan dosen di seluruh Indonesia dengan berbagai keunggulan:"
    }
    Repeater {
        model: ["Tampilan dalam aplikasi sesuai identitas perguruan tinggi mitra",
                "Akses literatur digital di mana pun dan kapan pun melalui hp, tablet, PC, atau laptop",
                "Pinjam GRATIS atau sewa dengan harga sangat terjangkau",
                "Mudah menandai halaman atau mencari isi buku",
                "Tersedia ribuan literatur digital berkualitas dengan beragam tema."]
        delegate: Paragraph {
            required property string modelData
            text: "•  " + modelData
        }
    }
    Paragraph {
        text: "HALORA juga memudahkan dosen untuk mempublikasikan buku, catatan kuliah, atau materi pengajaran lainnya sehingga dapat diakses oleh mahasiswanya atau perguruan tinggi lain, dan berkesempatan memperoleh hak komersial."
    }

    Text {
        textFormat: Text.PlainText
        text: "Detail Aplikasi"
        color: Theme.textPrimary
        font: Theme.heading.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Row {
        width: parent.width
        Column {
            width: parent.width / 2
            spacing: 2
            Text {
                textFormat: Text.PlainText
                text: "Dirilis tanggal"
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
            Text {
                textFormat: Text.PlainText
                objectName: "tanggalRilis"
                text: "18 Maret 2024"
                color: Theme.textPrimary
                font: Theme.body.semiBold
            }
        }
        Column {
            width: parent.width / 2
            spacing: 2
            Text {
                textFormat: Text.PlainText
                text: "Diupdate tanggal"
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
            Text {
                objectName: "tanggalUpdate"
                // Without a date from the start-up check there is nothing to show.
                text: App.session.windowsUpdatedAt.length > 0 ? App.session.windowsUpdatedAt : "-"
                textFormat: Text.PlainText
                color: Theme.textPrimary
                font: Theme.body.semiBold
            }
        }
    }

    Item {
        width: 1
        height: 12
    }
    AboutFooter {
        width: parent.width
    }
}
