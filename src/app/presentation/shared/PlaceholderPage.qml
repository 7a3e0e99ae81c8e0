import QtQuick
import Halora

// Stands in for a screen whose feature is still being built: a plain page titled with its
// route. Alone on the stack (the offline mode chosen at start-up) it would strand the member,
// so there its way back runs the start-up check again.
AppPage {
    id: page

    readonly property bool alone: Router.depth <= 1

    function mulaiUlang() {
        Router.offAllNamed(Routes.splash)
    }

    function handleBack() {
        if (!alone)
            return false
        mulaiUlang()
        return true
    }

    header: Rectangle {
        height: Theme.appBarHeight
        color: Theme.surface

        AppIcon {
            id: backIcon
            objectName: "tombolKembali"
            anchors.left: parent.left
            anchors.leftMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            name: "back"
            color: Theme.textPrimary

            TapHandler {
                onTapped: page.alone ? page.mulaiUlang() : Router.back()
            }
        }

        Text {
            textFormat: Text.PlainText
            anchors.left: backIcon.right
            anchors.leftMargin: 16
            anchors.verticalCenter: parent.verticalCenter
            text: page.routeName
            color: Theme.textPrimary
            font: Theme.title.bold
        }
    }

    Column {
        anchors.centerIn: parent
        width: Math.min(parent.width - 48, 420)
        spacing: 16

        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: page.routeName
            color: Theme.textMuted
            font: Theme.body.regular
        }

        AppButton {
            objectName: "tombolMulaiUlang"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 200
            visible: page.alone
            type: ButtonType.Outlined
            text: "Muat Ulang"
            onActivated: page.mulaiUlang()
        }
    }
}
