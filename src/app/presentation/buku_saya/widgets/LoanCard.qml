import QtQuick
import Halora

// One book the member holds: its cover and title, whether it is borrowed or rented, how long is
// left, and how far it has been read. Tapping it goes on reading; a book whose time is up opens
// nothing.
Rectangle {
    id: card

    required property int index
    required property string bukuId
    required property string judul
    required property string penulis
    required property string sampul
    required property string lokal
    required property string jenis
    required property string sisaWaktu
    required property bool hampirBerakhir
    required property bool berakhir
    required property string halaman
    required property real kemajuan

    readonly property bool opens: bukuId.length > 0 && !berakhir
    readonly property color sisaColor: berakhir ? Theme.textMuted
                                       : hampirBerakhir ? Theme.warning : Theme.textSecondary

    implicitHeight: Math.max(cover.height, details.implicitHeight) + 24
    radius: 12
    color: hover.hovered && card.opens ? Theme.surfaceMuted : Theme.surface
    border.width: 1
    border.color: Theme.border
    activeFocusOnTab: card.opens
    Accessible.role: Accessible.Button
    Accessible.name: card.judul + (card.jenis.length > 0 ? ", " + card.jenis : "")
                     + (card.sisaWaktu.length > 0 ? ", " + card.sisaWaktu : "") + ", " + card.halaman
    Accessible.onPressAction: card.open()
    Keys.onReturnPressed: card.open()
    Keys.onEnterPressed: card.open()
    Keys.onSpacePressed: card.open()

    function open() {
        if (card.opens)
            Router.push(Routes.read, {bookId: card.bukuId})
    }

    FocusRing {}
    HoverHandler {
        id: hover
        cursorShape: card.opens ? Qt.PointingHandCursor : Qt.ArrowCursor
    }
    TapHandler {
        onTapped: card.open()
    }

    Item {
        id: cover
        x: 12
        y: 12
        width: 64
        height: 92
        opacity: card.berakhir ? 0.5 : 1
        CoverImage {
            anchors.fill: parent
            radius: 6
            coverId: card.sampul
            visible: local.status !== Image.Ready
            labelFont: Theme.small.regular
        }
        Image {
            id: local
            anchors.fill: parent
            source: card.lokal
            fillMode: Image.PreserveAspectCrop
            asynchronous: true
            visible: status === Image.Ready
            Accessible.ignored: true
        }
    }

    Column {
        id: details
        anchors.left: cover.right
        anchors.leftMargin: 12
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        spacing: 4

        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.judul
            maximumLineCount: 2
            wrapMode: Text.Wrap
            elide: Text.ElideRight
            color: card.berakhir ? Theme.textSecondary : Theme.textPrimary
            font: Theme.caption.bold
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.penulis
            elide: Text.ElideRight
            color: Theme.textSecondary
            font: Theme.small.regular
        }
        Row {
            spacing: 8
            topPadding: 2
            Rectangle {
                objectName: "jenisPinjam"
                visible: card.jenis.length > 0
                anchors.verticalCenter: parent.verticalCenter
                width: kind.implicitWidth + 14
                height: kind.implicitHeight + 4
                radius: height / 2
                readonly property color tone: card.jenis === "Sewa" ? Theme.success : Theme.primary
                color: Qt.rgba(tone.r, tone.g, tone.b, 0.14)
                Text {
                    id: kind
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: card.jenis
                    color: parent.tone
                    font: Theme.small.semiBold
                }
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: card.sisaWaktu
                color: card.sisaColor
                font: card.hampirBerakhir ? Theme.small.semiBold : Theme.small.regular
            }
        }
        Item {
            width: parent.width
            height: 6
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.halaman
            elide: Text.ElideRight
            color: Theme.textSecondary
            font: Theme.small.regular
        }
        ProgressLine {
            width: parent.width
            value: card.kemajuan
        }
    }
}
