import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/peminat": a visitor whose campus is not listed leaves contact details.
ScrollPage {
    id: page
    objectName: "peminatPage"

    readonly property PeminatController controller: App.screens.peminat(page)

    readonly property bool busy: controller.sendState === ButtonState.Loading

    title: "Kampus Belum Terdaftar"

    columnSpacing: 12

    Text {
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.WordWrap
        text: "Kampus Anda belum bekerja sama dengan Halora?"
        color: Theme.textPrimary
        font: Theme.display.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.WordWrap
        text: "Masukkan data Anda agar kami dapat membantu Anda mendapatkan kesempatan mengakses ribuan literatur terbaik perguruan tinggi."
        color: Theme.textSecondary
        font: Theme.body.regular
    }
    Item { width: 1; height: 4 }
    AppTextField {
        id: nama
        objectName: "peminatNama"
        width: parent.width
        label: "Nama Lengkap"
        text: page.controller.nama
        fieldEnabled: !page.busy
        onEdited: text => page.controller.setNama(text)
        onSubmitted: email.forceFocus()
    }
    AppTextField {
        id: email
        objectName: "peminatEmail"
        width: parent.width
        label: "Email"
        text: page.controller.email
        fieldEnabled: !page.busy
        inputMethodHints: Qt.ImhEmailCharactersOnly
        onEdited: text => page.controller.setEmail(text)
        onSubmitted: nomor.forceFocus()
    }
    AppTextField {
        id: nomor
        objectName: "peminatWhatsapp"
        width: parent.width
        label: "Nomor WhatsApp"
        text: page.controller.noWhatsapp
        fieldEnabled: !page.busy
        inputMethodHints: Qt.ImhDialableCharactersOnly
        onEdited: text => page.controller.setNoWhatsapp(text)
        onSubmitted: kampus.forceFocus()
    }
    AppTextField {
        id: kampus
        objectName: "peminatKampus"
        width: parent.width
        label: "Asal Kampus (tulis lengkap)"
        text: page.controller.asalKampus
        fieldEnabled: !page.busy
        onEdited: text => page.controller.setAsalKampus(text)
        onSubmitted: prodi.forceFocus()
    }
    AppTextField {
        id: prodi
        objectName: "peminatProdi"
        width: parent.width
        label: "Program Studi (opsional)"
        text: page.controller.prodi
        fieldEnabled: !page.busy
        onEdited: text => page.controller.setProdi(text)
    }
    Item { width: 1; height: 4 }
    AppButton {
        objectName: "tombolKirimPeminat"
        width: parent.width
        text: "Kirim & Hubungi Kami"
        buttonState: page.controller.sendState
        onActivated: page.controller.kirim()
    }
    Text {
        textFormat: Text.PlainText
        width: parent.width
        wrapMode: Text.WordWrap
        horizontalAlignment: Text.AlignHCenter
        text: "Data ini hanya dipakai untuk menghubungi Anda dan mengukur permintaan dari kampus Anda."
        color: Theme.textMuted
        font: Theme.caption.regular
    }
}
