import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/auth-library": the member names the campus by its institution code.
AppPage {
    id: page
    objectName: "authLibraryPage"
    title: "Pilih Perguruan Tinggi"
    initialFocus: kodeField.input

    readonly property AuthLibraryController controller: App.screens.authLibrary(page)
    readonly property bool busy: controller.submitState === ButtonState.Loading

    // Bound to this page's life: a controller that passes on to a newer code screen no longer
    // reaches into this one once it is gone. (The cast only tells qmllint that the controller,
    // whose base class QML does not know, is a QObject.)
    Connections {
        target: page.controller as QtObject
        function onLepasFokus() {
            flick.forceActiveFocus()
        }
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: Math.max(height, content.implicitHeight)
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Gulir halaman"
        }

        FocusReveal {
            flickable: flick
        }

        // Tapping outside the field takes the focus away.
        TapHandler {
            onTapped: flick.forceActiveFocus()
        }

        ContentFrame {
            id: frame
            width: flick.width
            height: flick.contentHeight
            maxWidth: 640

            Item {
                id: content
                anchors.fill: parent
                implicitHeight: header.height + form.implicitHeight + footer.height + 96

                AuthBrandHeader {
                    id: header
                    width: parent.width
                }

                Item {
                    anchors.top: header.bottom
                    anchors.bottom: footer.top
                    width: parent.width

                    Column {
                        id: form
                        anchors.verticalCenter: parent.verticalCenter
                        x: 24
                        width: parent.width - 48
                        spacing: 16

                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: "Selamat Datang"
                            color: Theme.textPrimary
                            font: Theme.display.bold
                            Accessible.role: Accessible.Heading
                            Accessible.name: text
                        }
                        Text {
                            textFormat: Text.PlainText
                            width: parent.width
                            text: "Masuk ke aplikasi Halora untuk menikmati ribuan literatur terbaik"
                            wrapMode: Text.WordWrap
                            color: Theme.textSecondary
                            font: Theme.body.regular
                            Accessible.role: Accessible.StaticText
                            Accessible.name: text
                        }
                        Item { width: 1; height: 8 }
                        AppTextField {
                            id: kodeField
                            objectName: "kodeField"
                            width: parent.width
                            label: "Kode Perguruan Tinggi"
                            text: page.controller.kode
                            error: page.controller.errorFlag
                            errorText: page.controller.errorMessage
                            fieldEnabled: !page.busy
                            onEdited: text => page.controller.onKodeChanged(text)
                            onSubmitted: page.controller.submit()
                        }
                        AppButton {
                            objectName: "tombolLanjut"
                            width: parent.width
                            text: "Lanjut"
                            buttonState: page.controller.submitState
                            onActivated: page.controller.submit()
                        }
                        AppButton {
                            objectName: "tombolCariKode"
                            width: parent.width
                            type: ButtonType.Outlined
                            text: "Cari Kode Perguruan Tinggi"
                            onActivated: page.controller.chooseFromList()
                        }
                    }
                }

                Column {
                    id: footer
                    anchors.bottom: parent.bottom
                    width: parent.width
                    bottomPadding: 20
                    spacing: 4
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "Literatur Digital untuk Perguruan Tinggi"
                        color: Theme.textSecondary
                        font: Theme.caption.medium
                    }
                    Text {
                        textFormat: Text.PlainText
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        text: "© 2026 Halora. Hak cipta dilindungi."
                        color: Theme.textMuted
                        font: Theme.small.regular
                    }
                }
            }
        }
    }
}
