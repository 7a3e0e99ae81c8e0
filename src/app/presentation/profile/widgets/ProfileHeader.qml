import QtQuick
import QtQuick.Controls.Basic
import Halora

// The photo with its edit button, the name, the membership number and the status chips.
Column {
    id: root

    required property ProfileController controller

    signal editPhoto

    spacing: 8
    topPadding: 8

    Item {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 132
        height: 132

        Rectangle {
            id: circle
            anchors.fill: parent
            radius: width / 2
            color: Theme.surfaceMuted
            border.width: 1
            border.color: Theme.border
            clip: true

            AppIcon {
                anchors.centerIn: parent
                visible: photo.status !== Image.Ready
                name: root.controller.perempuan ? "person-alt" : "person"
                size: 72
                strokeWidth: 1.4
                color: Theme.textMuted
            }
            // The square inside the circle keeps the picture off the round edge.
            Image {
                id: photo
                anchors.centerIn: parent
                Accessible.role: Accessible.Graphic
                Accessible.name: "Foto profil"
                Accessible.ignored: status !== Image.Ready
                width: parent.width / Math.SQRT2 + 18
                height: width
                source: root.controller.fotoUrl
                fillMode: Image.PreserveAspectCrop
                asynchronous: true
                opacity: status === Image.Ready ? 1 : 0
                Behavior on opacity { NumberAnimation { duration: 150 } }
            }
            BusyIndicator {
                anchors.centerIn: parent
                width: 28
                height: 28
                running: photo.status === Image.Loading
                visible: running
            }
        }
        Rectangle {
            anchors.fill: parent
            radius: width / 2
            color: Qt.rgba(0, 0, 0, 0.5)
            visible: root.controller.photoBusy
            BusyIndicator {
                anchors.centerIn: parent
                running: parent.visible
            }
        }
        Rectangle {
            id: editButton
            objectName: "tombolUbahFoto"
            anchors.right: parent.right
            anchors.bottom: parent.bottom
            width: 36
            height: 36
            radius: 18
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Ubah foto profil"
            Accessible.onPressAction: root.editPhoto()
            Keys.onReturnPressed: root.editPhoto()
            Keys.onEnterPressed: root.editPhoto()
            Keys.onSpacePressed: root.editPhoto()
            FocusRing {
                radius: width / 2
            }
            color: Theme.primaryStrong
            border.width: 2
            border.color: Theme.background
            AppIcon {
                anchors.centerIn: parent
                name: "pencil"
                size: 18
                color: Theme.primaryContent
            }
            TapHandler {
                onTapped: root.editPhoto()
            }
        }
    }

    Text {
        textFormat: Text.PlainText
        objectName: "namaProfil"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: root.controller.nama
        color: Theme.textPrimary
        font: Theme.title.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        textFormat: Text.PlainText
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: text.length > 0
        text: root.controller.nomorKeanggotaan
        color: Theme.textSecondary
        font: Theme.caption.regular
        Accessible.role: Accessible.StaticText
        Accessible.name: "Nomor keanggotaan " + text
    }
    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 8
        visible: root.controller.hasProfile
        StatusChip {
            objectName: "chipStatus"
            text: root.controller.isPending ? "Pending" : "Aktif"
            tint: root.controller.isPending ? Theme.warning : Theme.success
        }
        StatusChip {
            visible: root.controller.totalBukuFisikDipinjam > 0
            text: (root.controller.totalBukuFisikDipinjam) + " Buku Fisik Dipinjam"
            tint: Theme.primary
        }
    }
}
