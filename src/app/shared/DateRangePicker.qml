pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// A centred dialog for choosing a range of days: typed as DD/MM/YYYY into "Dari" and "Sampai", or
// picked on a month grid (the first day taken starts the range, the next one ends it). Only days
// from minimumDate to maximumDate can be chosen. Every day handed out is a Date at local midnight.
Popup {
    id: picker

    // The earliest and the latest day that can be chosen.
    property var minimumDate: new Date(2020, 0, 1)
    property var maximumDate: today
    // The current choice, null while a side is open.
    property var start: null
    property var end: null

    signal accepted(var start, var end)
    signal cleared

    readonly property string errorText: fromShown && fromError.length > 0 ? fromError
                                      : toShown && toError.length > 0 ? toError
                                      : orderError
    readonly property bool canAccept: validDate(start) && validDate(end) && fromError.length === 0
                                      && toError.length === 0 && orderError.length === 0

    // Opens with the given days chosen (either may be null), on the month of the end.
    function openWith(from, to) {
        today = midnight(new Date())
        start = validDate(from) ? midnight(from) : null
        end = validDate(to) ? midnight(to) : null
        writeFields()
        const shown = clamp(end ?? today)
        viewYear = shown.getFullYear()
        viewMonth = shown.getMonth()
        grid.focusDate = shown
        open()
    }

    // Today, taken again each time the dialog opens.
    property var today: midnight(new Date())
    // The month on the grid.
    property int viewYear: today.getFullYear()
    property int viewMonth: today.getMonth()

    readonly property var monthNames: ["Januari", "Februari", "Maret", "April", "Mei", "Juni", "Juli",
                                       "Agustus", "September", "Oktober", "November", "Desember"]
    readonly property string invalidMessage: "Tanggal tidak valid. Gunakan format HH/BB/TTTT."
    readonly property string outOfRangeMessage: "Tanggal di luar rentang yang diizinkan."
    readonly property int minKey: dayKey(minimumDate)
    readonly property int maxKey: validDate(maximumDate) ? dayKey(maximumDate) : 99991231

    // What is wrong with each typed day, and whether it shows yet: while the member is still
    // typing a date it does not (the message would flash at every digit).
    property string fromError
    property string toError
    property bool fromShown: false
    property bool toShown: false
    readonly property string orderError: validDate(start) && validDate(end) && dayKey(end) < dayKey(start)
                                         ? "Tanggal akhir tidak boleh sebelum tanggal awal." : ""

    function validDate(d) {
        return d instanceof Date && !isNaN(d.getTime())
    }
    function midnight(d) {
        return new Date(d.getFullYear(), d.getMonth(), d.getDate())
    }
    // A day as one comparable number, 20250517 for 17 May 2025.
    function dayKey(d) {
        return validDate(d) ? d.getFullYear() * 10000 + (d.getMonth() + 1) * 100 + d.getDate() : 0
    }
    function pad(n) {
        return n < 10 ? "0" + n : String(n)
    }
    function formatDate(d) {
        return validDate(d) ? pad(d.getDate()) + "/" + pad(d.getMonth() + 1) + "/" + d.getFullYear() : ""
    }
    function spokenDate(d) {
        return d.getDate() + " " + monthNames[d.getMonth()] + " " + d.getFullYear()
    }
    function daysIn(year, month) {
        return new Date(year, month + 1, 0).getDate()
    }
    function addDays(d, n) {
        return new Date(d.getFullYear(), d.getMonth(), d.getDate() + n)
    }
    function addMonths(d, n) {
        const first = new Date(d.getFullYear(), d.getMonth() + n, 1)
        const day = Math.min(d.getDate(), daysIn(first.getFullYear(), first.getMonth()))
        return new Date(first.getFullYear(), first.getMonth(), day)
    }
    function selectable(d) {
        const k = dayKey(d)
        return k >= minKey && k <= maxKey
    }
    function clamp(d) {
        if (dayKey(d) < minKey)
            return midnight(minimumDate)
        if (dayKey(d) > maxKey)
            return midnight(maximumDate)
        return d
    }

    // A typed day: the date, or what is wrong with the text. An empty text is no day.
    function parseTyped(text) {
        const trimmed = text.trim()
        if (trimmed.length === 0)
            return { date: null, error: "" }
        const parts = /^(\d{1,2})\/(\d{1,2})\/(\d{4})$/.exec(trimmed)
        if (!parts)
            return { date: null, error: invalidMessage }
        const day = parseInt(parts[1], 10)
        const month = parseInt(parts[2], 10)
        const year = parseInt(parts[3], 10)
        const d = new Date(year, month - 1, day)
        // 31/02 would roll over into March, 00/01 back into December.
        if (d.getFullYear() !== year || d.getMonth() !== month - 1 || d.getDate() !== day)
            return { date: null, error: invalidMessage }
        if (!selectable(d))
            return { date: null, error: outOfRangeMessage }
        return { date: d, error: "" }
    }
    // A text in the full form is taken as finished, so its fault shows at once.
    function complete(text) {
        return /^\s*\d{1,2}\/\d{1,2}\/\d{4}\s*$/.test(text)
    }

    function readFrom(finished) {
        const typed = parseTyped(fromField.text)
        fromError = typed.error
        fromShown = finished || complete(fromField.text)
        start = typed.date
        if (typed.date !== null) {
            showDay(typed.date)
            if (finished)
                fromField.text = formatDate(typed.date)
        }
    }
    function readTo(finished) {
        const typed = parseTyped(toField.text)
        toError = typed.error
        toShown = finished || complete(toField.text)
        end = typed.date
        if (typed.date !== null) {
            showDay(typed.date)
            if (finished)
                toField.text = formatDate(typed.date)
        }
    }
    // The fields follow a choice made on the grid; what was wrong with them is gone.
    function writeFields() {
        fromField.text = formatDate(start)
        toField.text = formatDate(end)
        fromError = ""
        toError = ""
        fromShown = false
        toShown = false
    }

    function showDay(d) {
        viewYear = d.getFullYear()
        viewMonth = d.getMonth()
        grid.focusDate = d
    }
    function stepMonth(n) {
        const moved = addMonths(new Date(viewYear, viewMonth, 1), n)
        viewYear = moved.getFullYear()
        viewMonth = moved.getMonth()
        const day = Math.min(grid.focusDate.getDate(), daysIn(viewYear, viewMonth))
        grid.focusDate = clamp(new Date(viewYear, viewMonth, day))
    }

    // A day taken on the grid: it starts a range, or ends the open one (a day before the start
    // starts it anew).
    function choose(d) {
        if (!selectable(d))
            return
        if (!validDate(start) || validDate(end) || dayKey(d) < dayKey(start)) {
            start = d
            end = null
        } else {
            end = d
        }
        grid.focusDate = d
        writeFields()
    }

    // Keys go back, when the dialog closes, to the item that had them.
    property Item keysBefore: null
    onAboutToShow: keysBefore = parent ? parent.Window.activeFocusItem : null
    onOpened: grid.forceActiveFocus()
    onClosed: {
        const now = parent ? parent.Window.activeFocusItem : null
        if (keysBefore && (activeFocus || !now || now === parent.Window.contentItem))
            keysBefore.forceActiveFocus()
        keysBefore = null
    }

    // A round button turning the grid a month on or back.
    component MonthButton: Rectangle {
        id: monthButton
        property string icon
        property bool available: true
        signal activated
        width: 40
        height: 40
        radius: 20
        color: monthMouse.containsMouse && available
               ? Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 0.1) : "transparent"
        border.width: activeFocus ? 2 : 0
        border.color: Theme.primary
        opacity: available ? 1 : 0.35
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.onPressAction: if (available) activated()
        Keys.onReturnPressed: if (available) activated()
        Keys.onEnterPressed: if (available) activated()
        Keys.onSpacePressed: if (available) activated()
        AppIcon {
            anchors.centerIn: parent
            name: monthButton.icon
            size: 20
            color: Theme.textPrimary
        }
        MouseArea {
            id: monthMouse
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: monthButton.available ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: if (monthButton.available) monthButton.activated()
        }
    }

    parent: T.Overlay.overlay
    modal: true
    focus: true
    closePolicy: Popup.CloseOnEscape | Popup.CloseOnPressOutside
    anchors.centerIn: parent
    width: parent ? Math.min(360, parent.width - 32) : 360
    padding: 20

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    background: Rectangle {
        radius: 16
        color: Theme.surface
    }

    Column {
        width: parent.width
        spacing: 12
        Accessible.role: Accessible.Dialog
        Accessible.name: "Pilih Rentang Tanggal"

        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: "Pilih Rentang Tanggal"
            elide: Text.ElideRight
            color: Theme.textPrimary
            font: Theme.title.bold
            Accessible.role: Accessible.Heading
            Accessible.name: text
        }

        Row {
            width: parent.width
            spacing: 8

            AppTextField {
                id: fromField
                objectName: "tanggalDari"
                width: (parent.width - parent.spacing) / 2
                label: "Dari"
                error: picker.fromShown && picker.fromError.length > 0
                inputMethodHints: Qt.ImhDate | Qt.ImhNoPredictiveText
                onEdited: picker.readFrom(false)
            }
            AppTextField {
                id: toField
                objectName: "tanggalSampai"
                width: (parent.width - parent.spacing) / 2
                label: "Sampai"
                error: picker.toShown && picker.toError.length > 0
                       || picker.orderError.length > 0
                inputMethodHints: Qt.ImhDate | Qt.ImhNoPredictiveText
                onEdited: picker.readTo(false)
            }
            Connections {
                target: fromField.input
                function onEditingFinished() {
                    picker.readFrom(true)
                }
            }
            Connections {
                target: toField.input
                function onEditingFinished() {
                    picker.readTo(true)
                }
            }
        }

        Item {
            width: parent.width
            height: 40

            MonthButton {
                id: previousMonth
                anchors.left: parent.left
                icon: "back"
                available: picker.viewYear * 12 + picker.viewMonth
                           > Math.floor(picker.minKey / 10000) * 12 + Math.floor(picker.minKey / 100) % 100 - 1
                Accessible.name: "Bulan sebelumnya"
                onActivated: picker.stepMonth(-1)
            }
            Text {
                textFormat: Text.PlainText
                id: monthTitle
                anchors.left: previousMonth.right
                anchors.right: nextMonth.left
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: picker.monthNames[picker.viewMonth] + " " + picker.viewYear
                color: Theme.textPrimary
                font: Theme.body.semiBold
                Accessible.role: Accessible.StaticText
                Accessible.name: text
            }
            MonthButton {
                id: nextMonth
                anchors.right: parent.right
                icon: "chevron"
                available: picker.viewYear * 12 + picker.viewMonth
                           < Math.floor(picker.maxKey / 10000) * 12 + Math.floor(picker.maxKey / 100) % 100 - 1
                Accessible.name: "Bulan berikutnya"
                onActivated: picker.stepMonth(1)
            }
        }

        Column {
            width: parent.width

            Row {
                Repeater {
                    model: ["Sen", "Sel", "Rab", "Kam", "Jum", "Sab", "Min"]
                    delegate: Text {
                        required property string modelData
                        width: grid.cellWidth
                        height: 24
                        horizontalAlignment: Text.AlignHCenter
                        verticalAlignment: Text.AlignVCenter
                        text: modelData
                        color: Theme.textMuted
                        font: Theme.caption.medium
                    }
                }
            }

            Item {
                id: grid
                objectName: "gridTanggal"
                width: parent.width
                height: 6 * cellHeight
                activeFocusOnTab: true
                focus: true
                Accessible.role: Accessible.Grouping
                Accessible.name: monthTitle.text

                readonly property real cellWidth: width / 7
                readonly property real cellHeight: 38
                // The day the arrow keys move, always on the shown month.
                property var focusDate: picker.today
                // A click takes the keys without showing the ring; the next key shows it again.
                property bool ringShown: true
                // The Monday on or before the first of the month opens the grid.
                readonly property var firstShown: {
                    const first = new Date(picker.viewYear, picker.viewMonth, 1)
                    return picker.addDays(first, -((first.getDay() + 6) % 7))
                }
                readonly property int startKey: picker.dayKey(picker.start)
                readonly property int endKey: picker.dayKey(picker.end)
                readonly property int focusKey: picker.dayKey(focusDate)

                function moveFocus(d) {
                    const moved = picker.clamp(d)
                    focusDate = moved
                    if (moved.getFullYear() !== picker.viewYear || moved.getMonth() !== picker.viewMonth) {
                        picker.viewYear = moved.getFullYear()
                        picker.viewMonth = moved.getMonth()
                    }
                }

                Keys.onPressed: event => {
                    switch (event.key) {
                    case Qt.Key_Left:
                        grid.moveFocus(picker.addDays(grid.focusDate, -1))
                        break
                    case Qt.Key_Right:
                        grid.moveFocus(picker.addDays(grid.focusDate, 1))
                        break
                    case Qt.Key_Up:
                        grid.moveFocus(picker.addDays(grid.focusDate, -7))
                        break
                    case Qt.Key_Down:
                        grid.moveFocus(picker.addDays(grid.focusDate, 7))
                        break
                    case Qt.Key_PageUp:
                        grid.moveFocus(picker.addMonths(grid.focusDate, -1))
                        break
                    case Qt.Key_PageDown:
                        grid.moveFocus(picker.addMonths(grid.focusDate, 1))
                        break
                    case Qt.Key_Home:
                        grid.moveFocus(new Date(picker.viewYear, picker.viewMonth, 1))
                        break
                    case Qt.Key_End:
                        grid.moveFocus(new Date(picker.viewYear, picker.viewMonth,
                                           picker.daysIn(picker.viewYear, picker.viewMonth)))
                        break
                    case Qt.Key_Return:
                    case Qt.Key_Enter:
                    case Qt.Key_Space:
                        picker.choose(grid.focusDate)
                        break
                    case Qt.Key_Escape:
                        picker.close()
                        break
                    default:
                        return
                    }
                    grid.ringShown = true
                    event.accepted = true
                }

                Repeater {
                    model: 42
                    delegate: Item {
                        id: cell
                        required property int index
                        readonly property var date: picker.addDays(grid.firstShown, index)
                        readonly property int key: picker.dayKey(date)
                        readonly property bool available: key >= picker.minKey && key <= picker.maxKey
                        readonly property bool isStart: key === grid.startKey
                        readonly property bool isEnd: key === grid.endKey
                        readonly property bool ranged: grid.startKey > 0 && grid.endKey > grid.startKey
                        readonly property bool between: ranged && key > grid.startKey && key < grid.endKey
                        readonly property bool focused: grid.activeFocus && grid.ringShown
                                                        && key === grid.focusKey
                        readonly property real diameter: Math.min(grid.cellWidth, grid.cellHeight) - 6
                        readonly property color tint: Qt.rgba(Theme.primary.r, Theme.primary.g,
                                                              Theme.primary.b, Theme.dark ? 0.24 : 0.16)

                        objectName: visible ? "hari-" + date.getFullYear() + "-"
                                              + picker.pad(date.getMonth() + 1) + "-"
                                              + picker.pad(date.getDate()) : ""
                        visible: date.getMonth() === picker.viewMonth
                        // Whole pixels, so the band of the range runs on without seams.
                        x: Math.round((index % 7) * grid.cellWidth)
                        y: Math.floor(index / 7) * grid.cellHeight
                        width: Math.round((index % 7 + 1) * grid.cellWidth) - x
                        height: grid.cellHeight
                        enabled: available
                        Accessible.role: Accessible.Button
                        Accessible.name: picker.spokenDate(date)
                        Accessible.selected: isStart || isEnd || between
                        Accessible.focusable: true
                        Accessible.focused: grid.activeFocus && key === grid.focusKey
                        Accessible.onPressAction: picker.choose(date)

                        // The band joining the ends of the range.
                        Rectangle {
                            anchors.verticalCenter: parent.verticalCenter
                            height: cell.diameter
                            x: cell.isStart ? Math.floor(parent.width / 2) : 0
                            width: cell.between ? parent.width
                                 : cell.isStart ? parent.width - x : Math.ceil(parent.width / 2)
                            visible: cell.ranged && (cell.between || cell.isStart || cell.isEnd)
                            color: cell.tint
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: cell.diameter
                            height: cell.diameter
                            radius: width / 2
                            color: cell.isStart || cell.isEnd ? Theme.primaryStrong
                                 : dayMouse.containsMouse ? cell.tint : "transparent"
                        }
                        Rectangle {
                            anchors.centerIn: parent
                            width: cell.diameter + 6
                            height: cell.diameter + 6
                            radius: width / 2
                            color: "transparent"
                            border.width: 2
                            border.color: Theme.primary
                            visible: cell.focused
                        }
                        Text {
                            textFormat: Text.PlainText
                            anchors.centerIn: parent
                            text: String(cell.date.getDate())
                            readonly property bool isToday: cell.key === picker.dayKey(picker.today)
                            color: cell.isStart || cell.isEnd ? Theme.primaryContent
                                 : !cell.available ? Theme.textMuted
                                 : isToday ? Theme.primary : Theme.textPrimary
                            opacity: cell.available ? 1 : 0.5
                            font: cell.isStart || cell.isEnd || isToday ? Theme.caption.semiBold
                                                                        : Theme.caption.regular
                        }
                        MouseArea {
                            id: dayMouse
                            anchors.fill: parent
                            hoverEnabled: true
                            cursorShape: Qt.PointingHandCursor
                            onClicked: {
                                // Taking the keys ends an edit in a field first, so the click
                                // has the last word.
                                grid.ringShown = false
                                grid.forceActiveFocus()
                                picker.choose(cell.date)
                                grid.ringShown = false
                            }
                        }
                    }
                }
            }
        }

        Text {
            textFormat: Text.PlainText
            objectName: "galatTanggal"
            width: parent.width
            visible: text.length > 0
            text: picker.errorText
            wrapMode: Text.WordWrap
            color: Theme.danger
            font: Theme.caption.regular
            Accessible.role: Accessible.AlertMessage
            Accessible.name: text
        }

        Row {
            width: parent.width
            spacing: 8
            readonly property real buttonWidth: (width - 2 * spacing) / 3

            AppButton {
                objectName: "tombolHapusTanggal"
                width: parent.buttonWidth
                type: ButtonType.Text
                text: "Hapus"
                onActivated: {
                    picker.start = null
                    picker.end = null
                    picker.close()
                    picker.cleared()
                }
            }
            AppButton {
                objectName: "tombolBatalTanggal"
                width: parent.buttonWidth
                type: ButtonType.Outlined
                text: "Batal"
                onActivated: picker.close()
            }
            AppButton {
                objectName: "tombolPilihTanggal"
                width: parent.buttonWidth
                text: "Pilih"
                buttonState: picker.canAccept ? ButtonState.Enable : ButtonState.Disable
                onActivated: {
                    if (!picker.canAccept)
                        return
                    const from = picker.start
                    const to = picker.end
                    picker.close()
                    picker.accepted(from, to)
                }
            }
        }
    }
}
