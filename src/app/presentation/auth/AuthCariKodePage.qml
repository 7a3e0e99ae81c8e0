import QtQuick
import QtQuick.Controls.Basic
import Halora

// "/auth-cari-kode": every public campus, filtered as the user types.
AppPage {
    id: page
    objectName: "authCariKodePage"
    title: "Cari Kode Perguruan Tinggi"
    initialFocus: query.input

    readonly property AuthCariKodeController controller: App.screens.authCariKode(page)

    header: AppBar {
        title: page.title
    }

    TapHandler {
        onTapped: page.forceActiveFocus()
    }

    ContentFrame {
        anchors.fill: parent
        maxWidth: 640

        Item {
            anchors.fill: parent
            anchors.margins: 16

            AppTextField {
                id: query
                objectName: "queryField"
                width: parent.width
                label: "Cari nama atau kode"
                onEdited: text => page.controller.query = text
                trailing: Component {
                    Item {
                        implicitWidth: 50
                        AppIcon {
                            anchors.centerIn: parent
                            name: "search"
                            size: 22
                            color: Theme.textMuted
                        }
                    }
                }
            }

            Item {
                id: area
                anchors.top: query.bottom
                anchors.topMargin: 12
                anchors.bottom: buttons.top
                anchors.bottomMargin: 12
                width: parent.width

                readonly property bool loading: page.controller.state.loading
                readonly property string loadError: page.controller.state.errorMessage
                readonly property int rows: page.controller.hasil.count

                BusyIndicator {
                    anchors.centerIn: parent
                    visible: area.loading
                    running: visible
                }

                Column {
                    objectName: "pesanDaftar"
                    anchors.centerIn: parent
                    width: parent.width - 32
                    spacing: 16
                    visible: !area.loading && (area.loadError.length > 0 || area.rows === 0)
                    Text {
                        textFormat: Text.PlainText
                        objectName: "pesanDaftarTeks"
                        width: parent.width
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        color: Theme.textSecondary
                        font: Theme.body.regular
                        Accessible.role: Accessible.StaticText
                        Accessible.name: text
                        text: area.loadError.length > 0
                              ? area.loadError
                              : (query.text.trim().length > 0
                                 ? "Perguruan tinggi tidak ditemukan. Bila kampus Anda belum bekerja sama dengan Halora, tekan \"Kampus Saya Belum Terdaftar\"."
                                 : "Belum ada perguruan tinggi yang terdaftar.")
                    }
                    AppButton {
                        anchors.horizontalCenter: parent.horizontalCenter
                        width: 160
                        visible: area.loadError.length > 0
                        type: ButtonType.Outlined
                        text: "Coba Lagi"
                        onActivated: page.controller.reload()
                    }
                }

                CampusList {
                    id: list
                    objectName: "daftarKampus"
                    onChosen: index => page.controller.pilih(index)
                    anchors.fill: parent
                    clip: true
                    visible: !area.loading && area.loadError.length === 0 && area.rows > 0
                    model: page.controller.hasil
                    Accessible.role: Accessible.List
                    Accessible.name: "Daftar perguruan tinggi"
                    ScrollBar.vertical: ScrollBar {
                        Accessible.name: "Gulir daftar"
                    }
                    // Tab stops at the current row; the arrow keys move along the list.
                    delegate: Item {
                        id: row
                        required property string namaTampilan
                        required property string kode
                        required property string logo
                        required property int index
                        objectName: "barisKampus" + index
                        width: ListView.view.width
                        height: 68
                        activeFocusOnTab: ListView.isCurrentItem
                        Accessible.role: Accessible.ListItem
                        Accessible.name: row.namaTampilan + ", kode " + row.kode
                        Accessible.onPressAction: (row.ListView.view as CampusList).chosen(row.index)
                        Keys.onReturnPressed: (row.ListView.view as CampusList).chosen(row.index)
                        Keys.onEnterPressed: (row.ListView.view as CampusList).chosen(row.index)
                        Keys.onSpacePressed: (row.ListView.view as CampusList).chosen(row.index)
                        Keys.onDownPressed: (row.ListView.view as CampusList).step(1)
                        Keys.onUpPressed: (row.ListView.view as CampusList).step(-1)
                        FocusRing {
                            gap: -2
                            radius: 8
                        }

                        Rectangle {
                            anchors.fill: parent
                            color: Theme.textPrimary
                            opacity: rowTap.pressed ? 0.06 : 0
                        }
                        CampusLogo {
                            id: logo
                            anchors.left: parent.left
                            anchors.leftMargin: 4
                            anchors.verticalCenter: parent.verticalCenter
                            source: row.logo
                        }
                        Column {
                            anchors.left: logo.right
                            anchors.leftMargin: 12
                            anchors.right: chevron.left
                            anchors.rightMargin: 8
                            anchors.verticalCenter: parent.verticalCenter
                            spacing: 2
                            Text {
                                textFormat: Text.PlainText
                                width: parent.width
                                text: row.namaTampilan
                                elide: Text.ElideRight
                                color: Theme.textPrimary
                                font: Theme.body.bold
                            }
                            Text {
                                textFormat: Text.PlainText
                                width: parent.width
                                text: "Kode: " + row.kode
                                color: Theme.textSecondary
                                font: Theme.caption.regular
                            }
                        }
                        AppIcon {
                            id: chevron
                            anchors.right: parent.right
                            anchors.verticalCenter: parent.verticalCenter
                            name: "chevron"
                            size: 20
                            color: Theme.textMuted
                        }
                        AppDivider {
                            anchors.bottom: parent.bottom
                            width: parent.width
                        }
                        TapHandler {
                            id: rowTap
                            onTapped: (row.ListView.view as CampusList).chosen(row.index)
                        }
                    }
                }
            }

            Column {
                id: buttons
                anchors.bottom: parent.bottom
                width: parent.width
                spacing: 8
                AppButton {
                    width: parent.width
                    type: ButtonType.Outlined
                    text: "Kampus Saya Belum Terdaftar"
                    onActivated: Router.push(Routes.peminat)
                }
                AppButton {
                    width: parent.width
                    type: ButtonType.Text
                    text: "Kembali"
                    onActivated: Router.back()
                }
            }
        }
    }
}
