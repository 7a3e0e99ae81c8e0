import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// "Masukkan halaman buku": jumps to a typed page of the book; any other number is refused in
// place, with the reason under the field.
Popup {
    id: dialog
    objectName: "readGoToPage"

    required property ReadController controller
    // The highest page that may be typed.
    readonly property int limit: controller.pageLimit

    function submit() {
        if (!dialog.controller || field.text.trim().length === 0)
            return
        const refusal = dialog.controller.goToTypedPage(field.text)
        field.errorText = refusal
        field.error = refusal.length > 0
        if (!field.error)
            dialog.close()
    }

    parent: T.Overlay.overlay
    anchors.centerIn: parent
    modal: true
    width: Math.min(parent ? parent.width - 48 : 360, 360)
    padding: 24
    onOpened: {
        field.text = ""
        field.error = false
        field.input.forceActiveFocus()
    }

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }
    T.Overlay.modal: Rectangle { color: Qt.rgba(0, 0, 0, 0.45) }
    background: Rectangle { radius: 16; color: Theme.surface }

    Column {
        width: dialog.availableWidth
        spacing: 16
        Text {
            textFormat: Text.PlainText
            text: "Masukkan halaman buku"
            color: Theme.textPrimary
            font: Theme.title.semiBold
        }
        AppTextField {
            id: field
            objectName: "kolomHalaman"
            width: parent.width
            label: "Halaman"
            inputMethodHints: Qt.ImhDigitsOnly
            onEdited: text => {
                field.error = false
                const page = parseInt(text)
                if (text.length === 0)
                    return
                if (isNaN(page) || !/^[0-9]+$/.test(text))
                    field.text = ""
                else if (page > dialog.limit)
                    field.text = String(dialog.limit)
            }
            onSubmitted: dialog.submit()
        }
        Row {
            anchors.right: parent.right
            spacing: 8
            AppButton {
                width: 100
                type: ButtonType.Text
                text: "Batal"
                onActivated: dialog.close()
            }
            AppButton {
                objectName: "tombolCari"
                width: 100
                text: "Cari"
                onActivated: dialog.submit()
            }
        }
    }
}
