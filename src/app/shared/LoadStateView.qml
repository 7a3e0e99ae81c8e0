import QtQuick
import QtQuick.Controls.Basic
import Halora

// What a screen shows while its data is not there: a spinner while it loads, or why it could not
// be loaded with a way to try again. Hidden once the data is there.
Column {
    id: root

    required property LoadState state
    signal retry()

    visible: !state.done
    spacing: 16

    BusyIndicator {
        anchors.horizontalCenter: parent.horizontalCenter
        running: root.state.loading
        visible: running
        Accessible.name: "Memuat"
    }
    Text {
        objectName: "loadStateMessage"
        textFormat: Text.PlainText
        width: root.width
        visible: root.state.failed
        text: root.state.errorMessage
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        color: Theme.textSecondary
        font: Theme.body.regular
        Accessible.role: Accessible.AlertMessage
        Accessible.name: text
    }
    AppButton {
        objectName: "loadStateRetry"
        anchors.horizontalCenter: parent.horizontalCenter
        visible: root.state.failed
        text: "Coba Lagi"
        onActivated: root.retry()
    }
}
