import QtQuick
import Halora

// The settings and information entries of the profile screen.
Column {
    id: root

    spacing: 4

    component SectionLabel: Text {
        Accessible.role: Accessible.Heading
        Accessible.name: text
        topPadding: 8
        bottomPadding: 4
        color: Theme.textSecondary
        font.family: Theme.fontFamily
        font.pixelSize: Theme.caption.pixelSize
        font.bold: true
        font.capitalization: Font.AllUppercase
    }

    SectionLabel {
        text: "TAMPILAN"
    }
    SettingCard {
        width: root.width
        icon: "moon"
        title: "Mode Gelap"
        showArrow: false
        ThemeToggle {
            anchors.right: parent.right
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
        }
    }

    SectionLabel {
        text: "PENGATURAN AKUN"
    }
    Repeater {
        model: [
            { icon: "badge", title: "Ubah Profil", route: Routes.editProfile },
            { icon: "heart", title: "Kategori Minat", route: Routes.kategoriMinat },
            { icon: "coin", title: "Token Saya", route: Routes.token },
            { icon: "devices", title: "Riwayat Pinjam & Sewa", route: Routes.transaksiDigital },
            { icon: "book", title: "Riwayat Pinjam Fisik", route: Routes.transaksiFisik },
            { icon: "history", title: "Statistik Baca", route: Routes.statistik },
            { icon: "gear", title: "Keamanan Akun", route: Routes.resetPassword },
            { icon: "help", title: "Pusat Bantuan", route: Routes.faq },
            { icon: "library", title: "Tentang Pengelola Literatur", route: Routes.aboutLibrary },
            { icon: "info", title: "Tentang Aplikasi", route: Routes.aboutApp, trailing: "v" + AppInfo.versionName },
            { icon: "person-remove", title: "Hapus Akun", route: Routes.hapusAkun, danger: true }
        ]
        delegate: SettingCard {
            id: entry
            required property var modelData
            width: parent ? parent.width : 0
            icon: modelData.icon
            title: modelData.title
            trailingText: modelData.trailing ?? ""
            danger: modelData.danger ?? false
            onActivated: Router.push(entry.modelData.route)
        }
    }
}
