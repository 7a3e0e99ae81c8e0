import QtQuick
import Halora

// Draws the banner or toast that Messages holds, over every screen.
Item {
    id: root

    readonly property bool toast: Messages.kind === Messages.Toast
    property bool shown: false

    Connections {
        target: Messages
        function onChanged() {
            if (!Messages.visible) {
                slide.stop()
                slideOut.start()
                return
            }
            // A new message replaces the current one at once, then slides in.
            slideOut.stop()
            slide.stop()
            card.progress = 0
            root.shown = true
            slide.start()
        }
    }

    NumberAnimation {
        id: slide
        target: card
        property: "progress"
        to: 1
        duration: 200
        easing.type: Easing.OutCirc
    }

    NumberAnimation {
        id: slideOut
        target: card
        property: "progress"
        to: 0
        duration: 200
        easing.type: Easing.OutCirc
        onFinished: root.shown = false
    }

    Rectangle {
        id: card
        objectName: "messageCard"

        property real progress: 0
        readonly property real restingY: root.toast ? root.height - 90 - height : 24
        readonly property real hiddenY: root.toast ? root.height : -height

        visible: root.shown
        x: root.toast ? 48 : 24
        width: root.width - 2 * x
        height: root.toast ? toastText.implicitHeight + 24 : bannerColumn.implicitHeight + 28
        y: hiddenY + (restingY - hiddenY) * progress
        radius: root.toast ? height / 2 : 12
        color: Messages.color
        // A screen reader announces an alert as it appears, title and text together.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: Messages.title.length > 0 ? Messages.title + ". " + Messages.text : Messages.text

        Column {
            id: bannerColumn
            visible: !root.toast
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 18
            spacing: 2

            Text {
                textFormat: Text.PlainText
                width: parent.width
                visible: Messages.title.length > 0
                text: Messages.title
                color: Messages.textColor
                font: Theme.body.semiBold
                wrapMode: Text.Wrap
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: Messages.text
                color: Messages.textColor
                font: Theme.body.regular
                wrapMode: Text.Wrap
            }
        }

        Text {
            textFormat: Text.PlainText
            id: toastText
            visible: root.toast
            anchors.centerIn: parent
            width: parent.width - 32
            horizontalAlignment: Text.AlignHCenter
            text: Messages.text
            color: Messages.textColor
            font: Theme.caption.semiBold
            wrapMode: Text.Wrap
        }
    }
}
