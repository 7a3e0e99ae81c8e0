import QtQuick
import QtQuick.Controls.Basic
import Halora

// One token package: its tokens, the days it adds and its price.
Rectangle {
    id: card

    property string jumlahToken
    property string masaAktif
    property string harga
    // The order for this package is on its way.
    property bool busy: false

    signal chosen

    implicitHeight: 72
    radius: 12
    color: Theme.surface
    border.color: card.activeFocus ? Theme.primary : Theme.border
    border.width: card.activeFocus ? 2 : 1
    activeFocusOnTab: true
    Accessible.role: Accessible.Button
    Accessible.name: jumlahToken + ", " + masaAktif + ", " + harga
    Accessible.onPressAction: card.chosen()
    Keys.onReturnPressed: card.chosen()
    Keys.onEnterPressed: card.chosen()
    Keys.onSpacePressed: card.chosen()

    AppIcon {
        id: coin
        x: 16
        anchors.verticalCenter: parent.verticalCenter
        name: "coin"
        color: Theme.warning
    }
    Column {
        anchors.left: coin.right
        anchors.leftMargin: 12
        anchors.right: price.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 2
        Text {
            textFormat: Text.PlainText
            width: parent.width
            elide: Text.ElideRight
            text: card.jumlahToken
            color: Theme.textPrimary
            font: Theme.body.semiBold
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            elide: Text.ElideRight
            text: card.masaAktif
            color: Theme.textSecondary
            font: Theme.caption.regular
        }
    }
    Text {
        textFormat: Text.PlainText
        id: price
        anchors.right: arrow.left
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        text: card.harga
        color: Theme.primary
        font: Theme.body.bold
    }
    AppIcon {
        id: arrow
        anchors.right: parent.right
        anchors.rightMargin: 12
        anchors.verticalCenter: parent.verticalCenter
        name: "chevron"
        size: 20
        color: Theme.textMuted
        visible: !card.busy
    }
    BusyIndicator {
        anchors.centerIn: arrow
        width: 22
        height: 22
        palette.dark: Theme.primary
        running: card.busy
        visible: running
    }
    TapHandler {
        onTapped: card.chosen()
    }
}
