import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/auth-register": a new member registers with the campus of the login screen.
AppPage {
    id: page
    objectName: "authRegisterPage"

    readonly property AuthUserController controller: App.screens.authRegister(page)

    Component.onCompleted: controller.registered.connect(sukses.open)

    // Only the app bar's arrow and "Kembali" leave the form: a stray back key would lose nothing,
    // but it would end the registration unasked.
    function handleBack() {
        return true
    }

    header: AppBar {
        title: "Buat Akun"
    }

    AuthRegisterSuksesDialog {
        id: sukses
        onClosed: Router.back()
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}

        TapHandler {
            onTapped: flick.forceActiveFocus()
        }

        ContentFrame {
            width: flick.width
            height: flick.contentHeight
            maxWidth: 640

            Column {
                id: column
                x: 24
                y: 16
                width: parent.width - 48

                AuthRegisterForm {
                    width: parent.width
                    controller: page.controller
                    onCloseRequested: Router.back()
                }
            }
        }
    }
}
