import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/auth-user": login to the chosen campus, or recovery of the username and password.
AppPage {
    id: page
    objectName: "authUserPage"
    title: "Masuk"

    // Sign-in to the campus chosen on the code screen.
    readonly property AuthUserController controller: App.screens.authUser(page)
    initialFocus: loginForm.firstField

    // The back gesture stays here; "Ganti Perguruan Tinggi" is the way back.
    function handleBack() {
        return true
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 32
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Gulir halaman"
        }

        FocusReveal {
            flickable: flick
        }

        TapHandler {
            onTapped: flick.forceActiveFocus()
        }

        ContentFrame {
            width: flick.width
            height: flick.contentHeight
            maxWidth: 640

            Column {
                id: column
                width: parent.width
                spacing: 0

                AuthBrandHeader {
                    width: parent.width
                }

                Column {
                    x: 24
                    width: parent.width - 48
                    topPadding: 16
                    spacing: 12

                    CampusLogo {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 96
                        height: 96
                        source: page.controller.campusLogo
                        description: "Logo " + (page.controller.campusName)
                    }
                    Text {
                        textFormat: Text.PlainText
                        objectName: "namaKampus"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        text: page.controller.campusName
                        color: Theme.textPrimary
                        font: Theme.heading.bold
                        Accessible.role: Accessible.Heading
                        Accessible.name: text
                    }
                    Item { width: 1; height: 8 }

                    AuthLoginForm {
                        id: loginForm
                        width: parent.width
                        visible: !page.controller.forgotMode
                        controller: page.controller
                    }
                    AuthForgotForm {
                        width: parent.width
                        visible: page.controller.forgotMode
                                 && !page.controller.forgotSent
                        controller: page.controller
                    }
                    Column {
                        objectName: "konfirmasiLupa"
                        width: parent.width
                        spacing: 12
                        visible: page.controller.forgotMode
                                 && page.controller.forgotSent
                        // The keys move on with the screen, to its only button.
                        onVisibleChanged: if (visible) backFromSent.forceActiveFocus(Qt.OtherFocusReason)
                        AppIcon {
                            anchors.horizontalCenter: parent.horizontalCenter
                            name: "mail"
                            size: 56
                            strokeWidth: 1.5
                            color: Theme.primary
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            text: "Cek Email Anda"
                            color: Theme.textPrimary
                            font: Theme.display.bold
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            horizontalAlignment: Text.AlignHCenter
                            wrapMode: Text.WordWrap
                            text: "Kami telah mengirimkan username Anda beserta tautan untuk mengatur ulang password. Periksa kotak masuk email Anda, termasuk folder spam."
                            color: Theme.textSecondary
                            font: Theme.body.regular
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        AppButton {
                            id: backFromSent
                            width: parent.width
                            type: ButtonType.Outlined
                            text: "Kembali"
                            onActivated: page.controller.closeConfirmation()
                        }
                    }
                }
            }
        }
    }
}
