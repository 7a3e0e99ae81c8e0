pragma Singleton
import QtQuick

// The shell's four tabs, shared by the bottom bar and the rail.
QtObject {
    readonly property var items: [
        { label: "Beranda", icon: "home" },
        { label: "Cari", icon: "search" },
        { label: "Buku Saya", icon: "collection" },
        { label: "Akun", icon: "person" }
    ]
}
