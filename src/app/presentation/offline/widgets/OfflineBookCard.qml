import QtQuick
import Halora

// One stored book in the offline list: its title, author, reading status and page, and how long
// it may still be read, beside the cover kept on the device.
Rectangle {
    id: card

    required property int index
    required property string idBuku
    required property string judul
    required property string penulis
    required property string status
    required property string halaman
    required property string tipe
    required property string masaBaca
    required property bool berakhir
    required property string sisaHariIni
    required property url sampul

    signal chosen

    implicitHeight: 100
    radius: 8
    color: Theme.surface
    border.color: activeFocus ? Theme.primary : Theme.border
    border.width: activeFocus ? 2 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: judul + ", " + penulis + ". " + status + ". " + halaman
                     + (masaBaca.length > 0 ? ". " + masaBaca : "")
    Accessible.onPressAction: card.chosen()
    Keys.onReturnPressed: card.chosen()
    Keys.onEnterPressed: card.chosen()
    Keys.onSpacePressed: card.chosen()

    function statusTint(text: string): color {
        if (text === "Belum Dibaca")
            return Theme.danger
        if (text === "Belum Selesai")
            return Theme.warning
        return Theme.success
    }

    Rectangle {
        id: cover
        x: 8
        y: 8
        width: 75
        height: parent.height - 16
        radius: 6
        color: Theme.surfaceMuted
        clip: true
        Image {
            id: picture
            anchors.fill: parent
            source: card.sampul
            sourceSize.width: 150
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            Accessible.ignored: true
        }
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            width: parent.width - 8
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            visible: picture.status !== Image.Ready
            text: "Sampul Kosong"
            color: Theme.textMuted
            font: Theme.small.regular
        }
        // Ends later today: the time that is left.
        Rectangle {
            objectName: "sisaWaktu"
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 4
            anchors.horizontalCenter: parent.horizontalCenter
            visible: card.sisaHariIni.length > 0
            width: badge.implicitWidth + 10
            height: 20
            radius: 10
            color: "white"
            Row {
                id: badge
                anchors.centerIn: parent
                spacing: 2
                AppIcon {
                    anchors.verticalCenter: parent.verticalCenter
                    name: "clock"
                    size: 12
                    color: "#C62828"
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: card.sisaHariIni
                    color: "#C62828"
                    font: Theme.small.semiBold
                }
            }
        }
    }

    Column {
        anchors.left: cover.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            width: parent.width
            text: card.judul
            textFormat: Text.PlainText
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            color: Theme.textPrimary
            font: Theme.body.bold
        }
        Text {
            width: parent.width
            text: card.penulis
            textFormat: Text.PlainText
            elide: Text.ElideRight
            color: Theme.textSecondary
            font: Theme.caption.regular
        }
        Row {
            spacing: 8
            Rectangle {
                anchors.verticalCenter: parent.verticalCenter
                width: statusText.implicitWidth + 16
                height: 20
                radius: 10
                color: "white"
                border.color: card.statusTint(card.status)
                Text {
                    textFormat: Text.PlainText
                    id: statusText
                    anchors.centerIn: parent
                    text: card.status
                    color: card.statusTint(card.status)
                    font: Theme.small.semiBold
                }
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: card.halaman
                color: Theme.textSecondary
                font: Theme.small.regular
            }
        }
        Text {
            textFormat: Text.PlainText
            objectName: "masaBaca" + card.index
            width: parent.width
            visible: card.masaBaca.length > 0
            text: card.masaBaca
            elide: Text.ElideRight
            color: card.berakhir ? Theme.danger : Theme.textSecondary
            font: Theme.small.medium
        }
    }

    TapHandler {
        onTapped: card.chosen()
    }
}
