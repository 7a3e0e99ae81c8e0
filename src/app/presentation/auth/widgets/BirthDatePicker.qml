pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// A centred dialog for one day from 1 January 1940 to today, on a month grid with a step by
// month and by year.
Popup {
    id: picker

    readonly property var firstDay: new Date(1940, 0, 1)
    property var today: new Date()
    property int viewYear: today.getFullYear()
    property int viewMonth: today.getMonth()
    property var chosen: null

    signal picked(var date)

    readonly property var monthNames: ["Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli",
                                       "Agustus", "September", "Oktober", "November", "Desember"]

    // Opens on the day `iso` ("2001-05-17"), or on 1 January twenty years before this year when
    // it is empty.
    function openAt(iso) {
        today = new Date()
        const parts = iso.split("-")
        const date = parts.length === 3 ? new Date(Number(parts[0]), Number(parts[1]) - 1, Number(parts[2]))
                                        : null
        const valid = date !== null && !isNaN(date.getTime())
        chosen = valid ? date : null
        const shown = valid ? date : new Date(today.getFullYear() - 20, 0, 1)
        viewYear = shown.getFullYear()
        viewMonth = shown.getMonth()
        open()
    }
    function dayKey(d) {
        return d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate()
    }
    function step(months) {
        let m = viewYear * 12 + viewMonth + months
        m = Math.max(1940 * 12, Math.min(today.getFullYear() * 12 + today.getMonth(), m))
        viewYear = Math.floor(m / 12)
        viewMonth = m % 12
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    anchors.centerIn: parent
    width: Math.min(360, parent ? parent.width - 32 : 360)
    padding: 16
    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }
    background: Rectangle {
        radius: 16
        color: Theme.surface
    }

    component StepButton: AppIcon {
        id: stepButton
        property int months
        property bool flip: false
        size: 22
        color: Theme.textPrimary
        rotation: flip ? 180 : 0
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Keys.onReturnPressed: picker.step(months)
        Keys.onSpacePressed: picker.step(months)
        Accessible.onPressAction: picker.step(months)
        TapHandler {
            onTapped: picker.step(stepButton.months)
        }
    }

    Column {
        width: picker.availableWidth
        spacing: 12

        Text {
            textFormat: Text.PlainText
            text: "Tanggal Lahir"
            color: Theme.textPrimary
            font: Theme.heading.bold
        }
        Item {
            width: parent.width
            height: 32
            Row {
                anchors.left: parent.left
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                StepButton {
                    objectName: "tahunSebelumnya"
                    name: "back"
                    months: -12
                    Accessible.name: "Tahun sebelumnya"
                }
                StepButton {
                    objectName: "bulanSebelumnya"
                    name: "back"
                    months: -1
                    Accessible.name: "Bulan sebelumnya"
                }
            }
            Text {
                textFormat: Text.PlainText
                objectName: "bulanTampil"
                anchors.centerIn: parent
                text: picker.monthNames[picker.viewMonth] + " " + picker.viewYear
                color: Theme.textPrimary
                font: Theme.body.semiBold
            }
            Row {
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                spacing: 8
                StepButton {
                    name: "chevron"
                    months: 1
                    Accessible.name: "Bulan berikutnya"
                }
                StepButton {
                    name: "back"
                    flip: true
                    months: 12
                    Accessible.name: "Tahun berikutnya"
                }
            }
        }
        Grid {
            id: grid
            columns: 7
            width: parent.width
            readonly property real cell: width / 7
            readonly property int offset: (new Date(picker.viewYear, picker.viewMonth, 1).getDay() + 6) % 7
            readonly property int days: new Date(picker.viewYear, picker.viewMonth + 1, 0).getDate()
            Repeater {
                model: ["Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"]
                Text {
                    textFormat: Text.PlainText
                    required property string modelData
                    width: grid.cell
                    height: 28
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                    text: modelData
                    color: Theme.textMuted
                    font: Theme.small.semiBold
                }
            }
            Repeater {
                model: 42
                Rectangle {
                    id: cell
                    required property int index
                    readonly property int day: index - grid.offset + 1
                    readonly property bool inMonth: day >= 1 && day <= grid.days
                    readonly property var date: new Date(picker.viewYear, picker.viewMonth, day)
                    readonly property bool allowed: inMonth && picker.dayKey(date) >= picker.dayKey(picker.firstDay)
                                                    && picker.dayKey(date) <= picker.dayKey(picker.today)
                    readonly property bool selected: inMonth && picker.chosen !== null
                                                     && picker.dayKey(date) === picker.dayKey(picker.chosen)
                    objectName: inMonth ? "hari" + day : ""
                    width: grid.cell
                    height: 36
                    radius: height / 2
                    color: selected ? Theme.primaryStrong : "transparent"
                    visible: inMonth
                    Text {
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: cell.day
                        color: cell.selected ? Theme.primaryContent
                               : cell.allowed ? Theme.textPrimary : Theme.textMuted
                        opacity: cell.allowed ? 1 : 0.4
                        font: Theme.body.regular
                    }
                    TapHandler {
                        enabled: cell.allowed
                        onTapped: {
                            picker.close()
                            picker.picked(cell.date)
                        }
                    }
                }
            }
        }
        AppButton {
            width: parent.width
            type: ButtonType.Outlined
            text: "Batal"
            onActivated: picker.close()
        }
    }
}
