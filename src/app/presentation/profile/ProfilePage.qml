import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Dialogs
import Halora

// The "Akun" tab and "/profile": identity, academic data, settings and signing out.
ScrollPage {
    id: page
    objectName: "profilePage"
    title: "Akun Saya"

    readonly property ProfileController controller: App.screens.profile(page)

    header: AppBar {
        title: page.title
        // The account tab has no way back; the pushed account screen has.
        showBack: page.StackView.index > 0
    }

    columnSpacing: 24

    ProfileHeader {
        width: parent.width
        controller: page.controller
        onEditPhoto: photoSheet.open()
    }

    Column {
        objectName: "barisAkademik"
        width: parent.width
        spacing: 12
        visible: repeater.count > 0
        Repeater {
            id: repeater
            model: page.controller.akademik
            delegate: Row {
                id: rowItem
                required property string label
                required property string value
                width: parent ? parent.width : 0
                spacing: 8
                Accessible.role: Accessible.StaticText
                Accessible.name: rowItem.label + ": " + rowItem.value
                Text {
                    textFormat: Text.PlainText
                    width: 132
                    wrapMode: Text.WordWrap
                    text: rowItem.label
                    color: Theme.textSecondary
                    font: Theme.caption.regular
                }
                Text {
                    textFormat: Text.PlainText
                    width: rowItem.width - 140
                    text: rowItem.value
                    wrapMode: Text.WordWrap
                    color: Theme.textPrimary
                    font: Theme.caption.semiBold
                }
            }
        }
    }

    ProfileSettings {
        width: parent.width
    }

    AppButton {
        objectName: "tombolKeluar"
        width: parent.width
        // Leaving is not what the screen is for: a secondary action, asked again in its sheet.
        type: ButtonType.Outlined
        text: "Keluar"
        onActivated: logoutSheet.open()
    }

    FileDialog {
        id: chooser
        title: "Pilih Foto Profil"
        nameFilters: ["Gambar (*.jpg *.jpeg *.png *.webp)"]
        onAccepted: page.controller.changePhoto(selectedFile)
    }

    BottomSheet {
        id: photoSheet
        Column {
            width: parent.width
            spacing: 8
            Accessible.role: Accessible.Dialog
            Accessible.name: "Foto Profil"
            Text {
                textFormat: Text.PlainText
                text: "Foto Profil"
                color: Theme.textPrimary
                font: Theme.title.semiBold
                bottomPadding: 8
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            SheetRow {
                width: parent.width
                icon: "image"
                text: "Pilih dari Galeri"
                onChosen: {
                    photoSheet.close()
                    chooser.open()
                }
            }
            SheetRow {
                width: parent.width
                visible: page.controller.fotoUrl.length > 0
                icon: "trash"
                text: "Hapus Foto"
                tint: Theme.danger
                onChosen: {
                    photoSheet.close()
                    page.controller.removePhoto()
                }
            }
            AppButton {
                width: parent.width
                type: ButtonType.Outlined
                text: "Batal"
                onActivated: photoSheet.close()
            }
        }
    }

    BottomSheet {
        id: logoutSheet
        objectName: "logoutSheet"
        // Escape answers "Batal", except while signing out is on its way.
        dismissable: page.controller.logoutState !== ButtonState.Loading
        initialFocus: cancelLogout
        sheetHeight: page.height * 0.75
        Column {
            width: parent.width
            spacing: 16
            Accessible.role: Accessible.Dialog
            Accessible.name: "Yakin Mau Keluar Aplikasi?"
            // Only drawn: the question says it all.
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: Math.min(parent.width, 220)
                sourceSize.width: 440
                fillMode: Image.PreserveAspectFit
                source: AppAssets.url("illustrations/logout.svg")
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: "Yakin Mau Keluar Aplikasi?"
                color: Theme.textPrimary
                font: Theme.title.bold
                Accessible.role: Accessible.Heading
                Accessible.name: text
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: "Pastikan semua perubahan Anda telah disimpan sebelum keluar dari aplikasi. Kami selalu di sini jika Anda kembali."
                color: Theme.textSecondary
                font: Theme.body.regular
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            AppButton {
                objectName: "tombolKeluarAplikasi"
                width: parent.width
                text: "Keluar Dari Aplikasi"
                backgroundColor: Theme.danger
                buttonState: page.controller.logoutState
                onActivated: page.controller.logout()
            }
            AppButton {
                id: cancelLogout
                objectName: "tombolBatalKeluar"
                width: parent.width
                type: ButtonType.Outlined
                text: "Batal"
                onActivated: logoutSheet.close()
            }
        }
    }
}
