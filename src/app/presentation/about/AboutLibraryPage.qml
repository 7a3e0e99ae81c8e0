import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/about-library": who manages the content the member reads, their contacts and their rules.
ScrollPage {
    id: page
    objectName: "aboutLibraryPage"
    title: "Tentang Pengelola Literatur"

    readonly property AboutLibraryController controller: App.screens.aboutLibrary(page)

    columnSpacing: 12
    overlay: [
        // Nothing came: say so, and offer another try.
        LoadStateView {
            anchors.centerIn: parent
            width: Math.min(parent.width - 48, 360)
            visible: page.controller.state.failed
            state: page.controller.state
            onRetry: page.controller.reload()
        }
    ]

    // Holds its place until the library is known.
    flickable.objectName: "isiPengelola"
    flickable.opacity: page.controller.loaded ? 1 : 0

    Image {
        id: logo
        anchors.horizontalCenter: parent.horizontalCenter
        visible: page.controller.logoId.length > 0
        width: Math.min(page.width / 2.4, 260)
        height: visible ? width * Math.max(1, implicitHeight) / Math.max(1, implicitWidth) : 0
        source: visible ? Utils.publicAsset(page.controller.logoId) : ""
        fillMode: Image.PreserveAspectFit
        Accessible.role: Accessible.Graphic
        Accessible.name: "Logo " + (page.controller.namaTampil)
    }
    Text {
        objectName: "namaPengelola"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: page.controller.namaTampil
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: Theme.display.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }
    Text {
        objectName: "kalimatPengelola"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        wrapMode: Text.WordWrap
        text: "Konten literatur yang sedang Anda akses saat ini dikelola oleh pengelola literatur "
              + (page.controller.namaTampil) + "."
        textFormat: Text.PlainText
        color: Theme.textPrimary
        font: Theme.body.regular
    }
    Text {
        width: parent.width
        visible: text.trim().length > 0
        horizontalAlignment: Text.AlignJustify
        wrapMode: Text.WordWrap
        text: page.controller.deskripsi
        textFormat: Text.PlainText
        color: Theme.textSecondary
        font: Theme.body.regular
    }

    Column {
        objectName: "kontakPengelola"
        width: parent.width
        spacing: 2
        visible: kontak.count > 0
        Repeater {
            id: kontak
            model: page.controller.kontak
            delegate: Text {
                required property string modelData
                width: parent ? parent.width : 0
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                text: modelData
                textFormat: Text.PlainText
                color: Theme.textSecondary
                font: Theme.caption.regular
            }
        }
    }

    Column {
        objectName: "blokTataTertib"
        width: parent.width
        spacing: 8
        visible: page.controller.tataTertibId.length > 0
        Text {
            textFormat: Text.PlainText
            text: "Tata Tertib"
            color: Theme.textPrimary
            font: Theme.heading.bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }
        AppButton {
            objectName: "tombolTataTertib"
            width: parent.width
            type: ButtonType.Outlined
            text: "Lihat Tata Tertib"
            onActivated: Router.push(Routes.tataTertib,
                                     { assetId: page.controller.tataTertibId })
        }
    }

    Item {
        width: 1
        height: 12
    }
    AboutFooter {
        width: parent.width
    }
}
