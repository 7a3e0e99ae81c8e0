import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// Asks before a book leaves the wishlist. Only "Hapus" answers yes. It takes the keys on "Batal";
// Escape closes it.
Popup {
    id: dialog
    objectName: "wishlistRemoveDialog"

    property string judul

    signal confirmed

    function escaped(text) {
        return text.replace(/&/g, "&amp;").replace(/</g, "&lt;").replace(/>/g, "&gt;")
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(parent ? parent.width - 48 : 400, 400)
    padding: 24

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    background: Rectangle {
        radius: 16
        color: Theme.surface
    }

    contentItem: Column {
        spacing: 20
        Accessible.role: Accessible.Dialog
        Accessible.name: "Hapus dari Wishlist"

        Text {
            width: dialog.availableWidth
            textFormat: Text.StyledText
            text: "Apakah Anda yakin untuk menghapus <b>\"" + dialog.escaped(dialog.judul || "-")
                  + "\"</b> dari Wishlist?"
            wrapMode: Text.WordWrap
            color: Theme.textPrimary
            font: Theme.body.regular
            lineHeight: 1.2
            Accessible.role: Accessible.StaticText
            Accessible.name: "Apakah Anda yakin untuk menghapus \"" + (dialog.judul || "-") + "\" dari Wishlist?"
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            AppButton {
                objectName: "tombolBatal"
                focus: true
                width: 110
                type: ButtonType.Outlined
                text: "Batal"
                onActivated: dialog.close()
            }
            AppButton {
                objectName: "tombolHapus"
                width: 110
                text: "Hapus"
                onActivated: {
                    dialog.close()
                    dialog.confirmed()
                }
            }
        }
    }
}
