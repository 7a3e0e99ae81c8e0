pragma ComponentBehavior: Bound
import QtQuick
import Halora

// The academic profile: the kind of campus member, then the answers that kind needs, with the
// faculties and programmes the campus registered.
Column {
    id: root

    required property ProfilAkademikInput input
    // The campus whose faculties are offered; empty for the member's own.
    property string campusId
    property bool showBirthDate: false
    property bool enabledBlock: true
    // Made when the block is first shown, gone with it.
    readonly property FakultasOptions options: App.screens.fakultasOptions(root, root.campusId)

    signal changed

    readonly property string civitas: input ? input.civitas : ""
    readonly property bool loading: options.loading
    readonly property var fakultasList: {
        const names = options.fakultas.slice()
        const stored = input ? input.fakultas : ""
        if (stored.length > 0 && names.indexOf(stored) < 0)
            names.push(stored)
        return names
    }
    readonly property bool campusHasFakultas: options.fakultas.length > 0
    readonly property var programList: {
        if (!input)
            return []
        const names = options.programStudi(input.fakultas).slice()
        const stored = input.programStudi
        if (stored.length > 0 && names.indexOf(stored) < 0)
            names.push(stored)
        return names
    }

    spacing: 12

    function setField(key, text) {
        root.input.setField(key, text)
        root.changed()
    }

    component AnswerField: AppTextField {
        id: answer
        required property string key
        objectName: "akademik_" + key
        width: parent ? parent.width : 0
        text: root.input ? root.input[key] : ""
        fieldEnabled: root.enabledBlock
        onEdited: text => root.setField(answer.key, text)
    }

    FormDropdown {
        objectName: "pilihCivitas"
        width: parent.width
        label: "Profil Akademik"
        options: ["Mahasiswa", "Dosen", "Staf", "Alumni"]
        currentIndex: options.indexOf(root.civitas)
        enabledChoice: root.enabledBlock
        onChosen: index => {
            root.input.civitas = options[index]
            root.changed()
        }
    }

    AnswerField {
        key: "nim"
        visible: root.civitas === "Mahasiswa" || root.civitas === "Alumni"
        label: root.civitas === "Alumni" ? "NIM (semasa kuliah)" : "NIM"
    }
    AnswerField {
        key: "nidn"
        visible: root.civitas === "Dosen"
        label: "NIDN/NIDK"
        inputMethodHints: Qt.ImhDigitsOnly
    }
    AnswerField {
        key: "nip"
        visible: root.civitas === "Staf"
        label: "NIP"
    }
    FormDropdown {
        objectName: "pilihFakultas"
        width: parent.width
        visible: root.civitas.length > 0 && root.civitas !== "Staf"
        label: "Fakultas"
        options: root.fakultasList
        currentIndex: root.input ? root.fakultasList.indexOf(root.input.fakultas) : -1
        enabledChoice: root.enabledBlock
        lockedText: root.loading ? "Memuat pilihan…"
                    : root.fakultasList.length === 0 ? "Belum didaftarkan kampus Anda" : ""
        onChosen: index => {
            root.input.chooseFakultas(root.fakultasList[index])
            root.changed()
        }
    }
    FormDropdown {
        objectName: "pilihProdi"
        width: parent.width
        visible: root.civitas.length > 0 && root.civitas !== "Staf"
        label: root.civitas === "Dosen" ? "Program Studi (opsional)" : "Program Studi"
        options: root.programList
        currentIndex: root.input ? root.programList.indexOf(root.input.programStudi) : -1
        enabledChoice: root.enabledBlock
        lockedText: root.loading ? "Memuat pilihan…"
                    : root.campusHasFakultas && root.input && root.input.fakultas.length === 0
                      ? "Pilih fakultas dulu"
                    : root.programList.length === 0 ? "Belum didaftarkan kampus Anda" : ""
        onChosen: index => root.setField("programStudi", root.programList[index])
    }
    AnswerField {
        key: "tahunMasuk"
        visible: root.civitas === "Mahasiswa" || root.civitas === "Alumni"
        label: "Tahun Masuk"
        inputMethodHints: Qt.ImhDigitsOnly
    }
    AnswerField {
        key: "tahunLulus"
        visible: root.civitas === "Alumni"
        label: "Tahun Lulus"
        inputMethodHints: Qt.ImhDigitsOnly
    }
    AnswerField {
        key: "unitKerja"
        visible: root.civitas === "Staf"
        label: "Unit Kerja"
    }

    // The birth date, on the profile's own screen only.
    Rectangle {
        id: birthDate
        objectName: "tanggalLahir"
        visible: root.showBirthDate
        width: parent.width
        height: 56
        radius: 8
        color: Theme.surface
        border.width: activeFocus ? 2 : 1
        border.color: activeFocus ? Theme.primary : Theme.border
        opacity: root.enabledBlock ? 1 : 0.6
        activeFocusOnTab: root.enabledBlock
        readonly property bool hasDate: root.input !== null && root.input.tanggalLahirIso.length > 0
        Accessible.role: Accessible.Button
        Accessible.name: "Tanggal Lahir (opsional) " + dateText.text
        Accessible.onPressAction: birthDate.pick()
        Keys.onReturnPressed: birthDate.pick()
        Keys.onSpacePressed: birthDate.pick()
        function pick() {
            if (root.enabledBlock)
                datePicker.openAt(birthDate.hasDate ? root.input.tanggalLahirIso : "")
        }
        Text {
            textFormat: Text.PlainText
            x: 14
            y: 6
            text: "Tanggal Lahir (opsional)"
            color: Theme.textMuted
            font: Theme.small.regular
        }
        Text {
            textFormat: Text.PlainText
            id: dateText
            x: 14
            y: 24
            text: birthDate.hasDate ? root.input.tanggalLahirText : "Pilih tanggal"
            color: birthDate.hasDate ? Theme.textPrimary : Theme.textMuted
            font: Theme.body.regular
        }
        AppIcon {
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "calendar"
            size: 20
            color: Theme.textMuted
        }
        TapHandler {
            onTapped: birthDate.pick()
        }
    }
    BirthDatePicker {
        id: datePicker
        onPicked: date => {
            root.input.chooseBirthDate(date.getFullYear(), date.getMonth() + 1, date.getDate())
            root.changed()
        }
    }

    Text {
        textFormat: Text.PlainText
        objectName: "catatanFakultas"
        width: parent.width
        visible: root.civitas.length > 0 && root.civitas !== "Staf" && !root.loading
                 && !root.campusHasFakultas
        wrapMode: Text.WordWrap
        text: "Perguruan tinggi Anda belum mendaftarkan fakultas dan program studinya, sehingga pendaftaran belum bisa dilanjutkan. Hubungi pengelola perpustakaan kampus Anda."
        color: Theme.danger
        font: Theme.caption.regular
    }
}
