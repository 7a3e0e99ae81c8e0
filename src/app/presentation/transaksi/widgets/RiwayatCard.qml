import QtQuick
import Halora

// One transaction of a history: the cover, title, author, the status pill and its date or price.
Rectangle {
    id: card

    property string judul
    property string penulis
    property url sampul
    property string statusLabel
    // 0 primary, 1 warning, 2 danger, 3 secondary text.
    property int nada: 0
    property string detail
    property bool detailTerlambat: false

    readonly property color tone: nada === 1 ? Theme.warning
                                : nada === 2 ? Theme.danger
                                : nada === 3 ? Theme.textSecondary : Theme.primary

    implicitHeight: 100
    radius: 8
    color: Theme.surface
    border.color: activeFocus ? Theme.primary : Theme.border
    border.width: activeFocus ? 2 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.ListItem
    Accessible.name: judul + ", " + penulis + ", " + statusLabel + (detail.length > 0 ? ", " + detail : "")

    Rectangle {
        id: coverBox
        x: 0
        width: 75
        height: parent.height
        radius: 8
        color: Theme.surfaceMuted
        clip: true
        Image {
            id: cover
            anchors.fill: parent
            source: card.sampul
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            Accessible.ignored: true
        }
        AppIcon {
            anchors.centerIn: parent
            visible: cover.status !== Image.Ready
            name: "book"
            color: Theme.textMuted
        }
    }

    Column {
        anchors.left: coverBox.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.judul
            maximumLineCount: 2
            wrapMode: Text.WordWrap
            elide: Text.ElideRight
            color: Theme.textPrimary
            font: Theme.body.bold
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.penulis
            elide: Text.ElideRight
            color: Theme.textSecondary
            font: Theme.caption.light
        }
        Row {
            spacing: 8
            Rectangle {
                width: pillText.implicitWidth + 16
                height: 22
                radius: 11
                color: Qt.rgba(card.tone.r, card.tone.g, card.tone.b, 0.12)
                Text {
                    textFormat: Text.PlainText
                    id: pillText
                    anchors.centerIn: parent
                    text: card.statusLabel
                    color: card.tone
                    font: Theme.small.semiBold
                }
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                visible: card.detail.length > 0
                text: card.detail
                color: card.detailTerlambat ? Theme.danger : Theme.textSecondary
                font: Theme.caption.regular
            }
        }
    }
}
