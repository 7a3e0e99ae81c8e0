import QtQuick
import Halora

// The foot of the about screens: the legal pages of the product web site and this build's
// version.
Column {
    id: root

    spacing: 8

    component WebLink: Text {
        id: link
        property string path
        text: link.label
        property string label
        color: Theme.primary
        font: Theme.caption.bold
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: label
        Accessible.onPressAction: Utils.launchUrl(Utils.webPage(path))
        Keys.onReturnPressed: Utils.launchUrl(Utils.webPage(path))
        Keys.onEnterPressed: Utils.launchUrl(Utils.webPage(path))
        Keys.onSpacePressed: Utils.launchUrl(Utils.webPage(path))
        Rectangle {
            anchors.fill: parent
            anchors.margins: -3
            radius: 4
            color: "transparent"
            border.color: Theme.primary
            border.width: 2
            visible: link.activeFocus && FocusVisibility.shown
        }
        TapHandler {
            onTapped: Utils.launchUrl(Utils.webPage(link.path))
        }
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        Text {
            textFormat: Text.PlainText
            text: "Pelajari "
            color: Theme.textSecondary
            font: Theme.caption.regular
        }
        WebLink {
            objectName: "kebijakanPrivasi"
            label: "Kebijakan Privasi "
            path: "/kebijakan-privasi"
        }
        Text {
            textFormat: Text.PlainText
            text: "serta "
            color: Theme.textSecondary
            font: Theme.caption.regular
        }
        WebLink {
            objectName: "syaratKetentuan"
            label: "Syarat & Ketentuan "
            path: "/syarat-dan-ketentuan"
        }
        Text {
            textFormat: Text.PlainText
            text: "aplikasi"
            color: Theme.textSecondary
            font: Theme.caption.regular
        }
    }
    Text {
        textFormat: Text.PlainText
        anchors.horizontalCenter: parent.horizontalCenter
        text: "Versi Aplikasi"
        color: Theme.textSecondary
        font: Theme.caption.regular
    }
    Text {
        textFormat: Text.PlainText
        objectName: "versiAplikasi"
        anchors.horizontalCenter: parent.horizontalCenter
        text: "v" + AppInfo.versionName
        color: Theme.textPrimary
        font: Theme.caption.bold
    }
}
