import QtQuick
import Halora

// Draws the banner or toast that Messages holds, over every screen. A banner rests below the
// top bars, so that it never covers their buttons, and goes at a click or with Escape.
Item {
    id: root

    readonly property bool toast: Messages.kind === Messages.Toast
    property bool shown: false
    // Clear of every screen's top bar; the reader's, 56 high, is the tallest.
    readonly property int bannerTop: Math.max(Theme.appBarHeight, 56) + 8

    Shortcut {
        sequence: "Esc"
        enabled: Messages.visible && !root.toast
        onActivated: Messages.dismiss()
    }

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
        readonly property real restingY: root.toast ? root.height - 90 - height : root.bannerTop
        readonly property real hiddenY: root.toast ? root.height : -height

        visible: root.shown
        x: root.toast ? 48 : 24
        width: root.width - 2 * x
        height: root.toast ? toastText.implicitHeight + 24 : bannerColumn.implicitHeight + 28
        y: hiddenY + (restingY - hiddenY) * progress
        radius: root.toast ? height / 2 : 12
        color: Messages.color
        // A screen reader announces an alert as it appears, title and text together, once: the
        // texts inside are not read again on their own.
        Accessible.role: Accessible.AlertMessage
        Accessible.name: Messages.title.length > 0 ? Messages.title + ". " + Messages.text : Messages.text
        Accessible.onPressAction: if (!root.toast) Messages.dismiss()

        TapHandler {
            enabled: !root.toast
            onTapped: Messages.dismiss()
        }

        Column {
            id: bannerColumn
            visible: !root.toast
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.right: closeMark.left
            anchors.leftMargin: 18
            anchors.rightMargin: 8
            spacing: 2

            Text {
                textFormat: Text.PlainText
                width: parent.width
                visible: Messages.title.length > 0
                text: Messages.title
                color: Messages.textColor
                font: Theme.body.semiBold
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
            Text {
                textFormat: Text.PlainText
                width: parent.width
                text: Messages.text
                color: Messages.textColor
                font: Theme.body.regular
                wrapMode: Text.Wrap
                Accessible.ignored: true
            }
        }
        // Says that a click closes the banner.
        AppIcon {
            id: closeMark
            visible: !root.toast
            anchors.right: parent.right
            anchors.rightMargin: 14
            anchors.verticalCenter: parent.verticalCenter
            name: "close"
            size: 18
            color: Messages.textColor
            Accessible.ignored: true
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
            Accessible.ignored: true
        }
    }
}
