pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/faq": who to contact, and the service's frequently asked questions.
ScrollPage {
    id: page
    objectName: "faqPage"

    readonly property FAQController controller: App.screens.faq(page)

    title: "Pusat Bantuan"

    component HelpLink: Text {
        id: help
        property string intro
        signal opened
        width: parent ? parent.width : 0
        wrapMode: Text.WordWrap
        textFormat: Text.StyledText
        text: intro.replace(/\n/g, "<br>") + "<b><font color=\"" + Theme.primary + "\">di sini</font></b>"
        color: Theme.textSecondary
        font: Theme.caption.regular
        activeFocusOnTab: true
        Accessible.role: Accessible.Link
        Accessible.name: intro.replace(/\n/g, " ") + "di sini"
        Accessible.onPressAction: help.opened()
        Keys.onReturnPressed: help.opened()
        Keys.onEnterPressed: help.opened()
        Keys.onSpacePressed: help.opened()
        Rectangle {
            anchors.fill: parent
            anchors.margins: -4
            radius: 6
            color: "transparent"
            border.color: Theme.primary
            border.width: 2
            visible: help.activeFocus && FocusVisibility.shown
        }
        TapHandler {
            onTapped: help.opened()
        }
    }
    component Heading: Text {
        width: parent ? parent.width : 0
        wrapMode: Text.WordWrap
        color: Theme.textPrimary
        font: Theme.heading.bold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    columnSpacing: 12

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        spacing: 24
        Image {
            id: campusLogo
            height: 40
            width: visible ? Math.min(120, implicitWidth * 40 / Math.max(1, implicitHeight)) : 0
            visible: App.session.campusLogoId.length > 0 && status === Image.Ready
            source: Utils.publicAsset(App.session.campusLogoId)
            fillMode: Image.PreserveAspectFit
            Accessible.ignored: true
        }
        Rectangle {
            visible: campusLogo.visible
            anchors.verticalCenter: parent.verticalCenter
            width: 1
            height: 24
            color: Theme.border
        }
        Image {
            height: 40
            width: implicitWidth * 40 / Math.max(1, implicitHeight)
            source: Theme.productLogo
            fillMode: Image.PreserveAspectFit
            Accessible.role: Accessible.Graphic
            Accessible.name: "Halora"
        }
    }

    Heading {
        text: "Kendala terkait aplikasi"
    }
    HelpLink {
        objectName: "laporMasalah"
        intro: "Mengalami kendala dalam penggunaan aplikasi?\nHubungi Admin "
        onOpened: page.controller.reportProblem()
    }
    Heading {
        text: "Pertanyaan terkait konten literatur"
    }
    HelpLink {
        objectName: "tanyaKoleksi"
        intro: "Memiliki pertanyaan terkait literatur di aplikasi ini atau literatur yang Anda cari tidak tersedia?\nHubungi pengelola literatur "
        onOpened: page.controller.tanyaKoleksi()
    }

    Heading {
        text: "Daftar Pertanyaan Umum"
    }
    SearchBox {
        objectName: "cariPertanyaan"
        width: parent.width
        hint: "Cari pertanyaan..."
        onChanged: text => page.controller.search(text)
    }

    // Placeholders while loading.
    Repeater {
        model: page.controller.state.loading ? 8 : 0
        delegate: Rectangle {
            width: page.columnWidth
            height: 20
            radius: 4
            color: Theme.surfaceMuted
        }
    }
    Column {
        width: parent.width
        spacing: 8
        visible: !page.controller.state.loading && page.controller.state.errorMessage.length > 0
        Text {
            textFormat: Text.PlainText
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: page.controller.state.errorMessage
            color: Theme.textSecondary
            font: Theme.body.regular
        }
        AppButton {
            objectName: "tombolCobaLagi"
            anchors.horizontalCenter: parent.horizontalCenter
            width: 160
            type: ButtonType.Outlined
            text: "Coba Lagi"
            onActivated: page.controller.reload()
        }
    }
    Text {
        textFormat: Text.PlainText
        objectName: "pertanyaanKosong"
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        visible: !page.controller.state.loading
                 && page.controller.state.errorMessage.length === 0 && page.controller.shown.count === 0
        text: "Tidak ada pertanyaan yang cocok"
        color: Theme.textMuted
        font: Theme.body.regular
    }

    Repeater {
        model: page.controller.shown
        delegate: Rectangle {
            id: card
            required property int index
            required property string pertanyaan
            required property string jawaban
            readonly property bool open: page.controller.expanded === index

            objectName: "pertanyaan" + index
            width: page.columnWidth
            height: body.implicitHeight + 24
            radius: 8
            color: open ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.12) : "transparent"
            border.color: card.activeFocus ? Theme.primary : Theme.border
            border.width: card.activeFocus ? 2 : 1
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: pertanyaan
            Accessible.description: open ? jawaban : ""
            Accessible.onPressAction: page.controller.setCurrentFAQ(index)
            Keys.onReturnPressed: page.controller.setCurrentFAQ(index)
            Keys.onEnterPressed: page.controller.setCurrentFAQ(index)
            Keys.onSpacePressed: page.controller.setCurrentFAQ(index)

            Column {
                id: body
                x: 12
                y: 12
                width: parent.width - 24
                spacing: 8
                Item {
                    width: parent.width
                    height: question.implicitHeight
                    Text {
                        id: question
                        width: parent.width - 32
                        wrapMode: Text.WordWrap
                        textFormat: Text.PlainText
                        text: card.pertanyaan
                        color: Theme.primary
                        font: Theme.body.bold
                    }
                    AppIcon {
                        anchors.right: parent.right
                        name: "chevron"
                        size: 20
                        rotation: card.open ? -90 : 90
                        color: Theme.primary
                    }
                }
                Text {
                    width: parent.width
                    visible: card.open
                    wrapMode: Text.WordWrap
                    textFormat: Text.PlainText
                    text: card.jawaban
                    color: Theme.textPrimary
                    font: Theme.body.light
                }
            }
            TapHandler {
                onTapped: page.controller.setCurrentFAQ(card.index)
            }
        }
    }
}
