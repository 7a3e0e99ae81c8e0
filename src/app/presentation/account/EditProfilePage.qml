import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/edit-profile": the member's name, phone, gender and academic profile.
ScrollPage {
    id: page
    objectName: "editProfilePage"

    readonly property EditProfileController controller: App.screens.editProfile(page)

    readonly property bool busy: controller.saveState === ButtonState.Loading

    title: "Ubah Profil"

    columnSpacing: 12

    FormNotice {
        objectName: "pesanUbahProfil"
        width: parent.width
        visible: page.controller.error
        text: page.controller.errorMessage
    }
    AppTextField {
        objectName: "ubahNama"
        width: parent.width
        label: "Nama Lengkap"
        text: page.controller.nama
        fieldEnabled: !page.busy
        onEdited: text => page.controller.setNama(text)
        onSubmitted: phone.forceFocus()
    }
    AppTextField {
        id: phone
        objectName: "ubahTelepon"
        width: parent.width
        label: "No. Ponsel (opsional)"
        text: page.controller.telepon
        fieldEnabled: !page.busy
        inputMethodHints: Qt.ImhDialableCharactersOnly
        error: !page.controller.teleponValid
        errorText: "Nomor ponsel tidak valid"
        onEdited: text => page.controller.setTelepon(text)
    }
    FormDropdown {
        objectName: "pilihJenisKelamin"
        width: parent.width
        label: "Jenis Kelamin (opsional)"
        options: ["Tidak ingin menyebutkan", "Laki-laki", "Perempuan"]
        currentIndex: page.controller.genderIndex
        enabledChoice: !page.busy
        onChosen: index => page.controller.setGenderIndex(index)
    }
    ProfilAkademikFields {
        width: parent.width
        input: page.controller.akademik
        showBirthDate: true
        enabledBlock: !page.busy
    }
    Item { width: 1; height: 4 }
    AppButton {
        objectName: "tombolSimpanProfil"
        width: parent.width
        text: "Simpan"
        buttonState: page.controller.saveState
        onActivated: page.controller.simpan()
    }
    AppButton {
        width: parent.width
        type: ButtonType.Outlined
        text: "Batal"
        buttonState: page.busy ? ButtonState.Loading : ButtonState.Enable
        onActivated: Router.back()
    }
}
