import QtQuick
import Halora

// The first screen: the product logo and the version, while the session is checked.
AppPage {
    id: page

    readonly property SplashController controller: App.screens.splash(page)

    // The decision runs when the controller is created with the page.

    // Nothing to go back to; the failure dialog stays until a choice is made.
    function handleBack() {
        return true
    }

    Item {
        anchors.fill: parent

        Image {
            objectName: "splashLogo"
            anchors.centerIn: parent
            anchors.verticalCenterOffset: -versionText.height / 2 - 12
            width: page.width / 2.2
            fillMode: Image.PreserveAspectFit
            source: Theme.productLogo
            smooth: true
            mipmap: true
        }

        Text {
            textFormat: Text.PlainText
            id: versionText
            objectName: "splashVersion"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            text: "Versi " + AppInfo.versionName
            color: Theme.textMuted
            font: Theme.body.regular
        }
    }

    SplashErrorDialog {
        // A splash already taken off the screen has no window to show the dialog in.
        visible: page.Window.window !== null && page.controller.dialogGagal
        keyringLocked: page.controller.keyringLocked
        onMuatUlang: page.controller.reload()
        onModeOffline: page.controller.modeOffline()
    }
}
