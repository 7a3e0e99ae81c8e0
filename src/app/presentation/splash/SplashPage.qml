import QtQuick
import Halora

// The first screen: the product logo and the version, while the session is checked.
AppPage {
    id: page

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
            id: versionText
            objectName: "splashVersion"
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottom: parent.bottom
            anchors.bottomMargin: 24
            text: "Versi " + AppInfo.versionName
            color: Theme.textMuted
            font.family: Theme.fontFamily
            font.pointSize: 10
        }
    }
}
