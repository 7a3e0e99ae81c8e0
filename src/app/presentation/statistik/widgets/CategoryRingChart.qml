pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Shapes
import Halora

// The categories read most, as a ring of sections in each category's colour (their sizes in
// proportion to the counts) with the legend beside it. Pointing at a section or a legend row, or
// moving to a row with the keys, brings that category forward and puts its share in the middle.
Item {
    id: chart

    // Rows with `nama`, `jumlah` and `warna`.
    property var model
    // What a screen reader calls the chart.
    property string title

    readonly property real ringSize: 150
    readonly property real holeRadius: 38
    readonly property real thickness: 34
    readonly property real arcRadius: holeRadius + thickness / 2
    // The gap between two sections, in degrees.
    readonly property real gap: 2

    // Each row's count and colour, in the model's order, gathered from the legend when it changes.
    property var amounts: []
    property var colors: []
    readonly property int total: amounts.reduce((sum, n) => sum + n, 0)
    readonly property int drawn: amounts.filter(n => n > 0).length
    // The row pointed at on the ring, pointed at in the legend, and the one with the keys.
    property int ringHovered: -1
    property int rowHovered: -1
    property int rowFocused: -1
    readonly property int highlighted: ringHovered >= 0 ? ringHovered
                                       : rowHovered >= 0 ? rowHovered : rowFocused

    // Rows report their count and colour here; the ring takes them up once per burst of changes
    // (a reset reports every row at once).
    property var reported: ({ amounts: [], colors: [] })
    function report(i, jumlah, warna) {
        reported.amounts[i] = Math.max(0, jumlah)
        reported.colors[i] = warna
        regather.restart()
    }
    function gather() {
        const counted = []
        const painted = []
        for (let i = 0; i < rows.count; ++i) {
            counted.push(reported.amounts[i] ?? 0)
            painted.push(reported.colors[i] ?? Theme.border)
        }
        colors = painted
        amounts = counted
    }
    function share(i) {
        return total > 0 && i >= 0 && i < amounts.length ? Math.round(amounts[i] * 100 / total) : 0
    }
    // Where row i's section begins, in degrees clockwise from the top, and how far it reaches.
    function startOf(i) {
        let before = 0
        for (let k = 0; k < i && k < amounts.length; ++k)
            before += amounts[k]
        return total > 0 ? before * 360 / total : 0
    }
    function sweepOf(i) {
        return total > 0 && i < amounts.length ? amounts[i] * 360 / total : 0
    }
    // The row whose section lies under a point of the ring, or -1.
    function rowAt(px, py) {
        const dx = px - ringSize / 2
        const dy = py - ringSize / 2
        const distance = Math.sqrt(dx * dx + dy * dy)
        if (total <= 0 || distance < holeRadius || distance > holeRadius + thickness)
            return -1
        const angle = (Math.atan2(dy, dx) * 180 / Math.PI + 90 + 360) % 360
        let from = 0
        for (let i = 0; i < amounts.length; ++i) {
            const sweep = amounts[i] * 360 / total
            if (amounts[i] > 0 && angle >= from && angle < from + sweep)
                return i
            from += sweep
        }
        return -1
    }

    implicitWidth: ringSize + 16 + 160
    implicitHeight: Math.max(ringSize, legend.implicitHeight)
    Accessible.role: Accessible.Chart
    Accessible.name: title

    Timer {
        id: regather
        interval: 0
        onTriggered: chart.gather()
    }

    Item {
        id: ring
        width: chart.ringSize
        height: chart.ringSize
        y: (chart.height - height) / 2
        layer.enabled: true
        layer.samples: 4

        // The bare ring while nothing has been read.
        Shape {
            anchors.fill: parent
            visible: chart.total <= 0
            ShapePath {
                strokeColor: Theme.border
                strokeWidth: chart.thickness
                fillColor: "transparent"
                capStyle: ShapePath.FlatCap
                PathAngleArc {
                    centerX: chart.ringSize / 2
                    centerY: chart.ringSize / 2
                    radiusX: chart.arcRadius
                    radiusY: chart.arcRadius
                    startAngle: 0
                    sweepAngle: 360
                }
            }
        }

        Repeater {
            model: chart.amounts.length
            delegate: Shape {
                id: section
                required property int index
                readonly property real whole: chart.sweepOf(index)
                // Sections stand apart by the gap, unless one fills the ring alone.
                readonly property real apart: chart.drawn > 1 ? chart.gap : 0
                property real from: chart.startOf(index) + apart / 2 - 90
                property real sweep: whole > 0 ? Math.max(0.5, whole - apart) : 0
                Behavior on from {
                    NumberAnimation { duration: 150; easing.type: Easing.Linear }
                }
                Behavior on sweep {
                    NumberAnimation { duration: 150; easing.type: Easing.Linear }
                }

                anchors.fill: parent
                visible: sweep > 0.01
                opacity: chart.highlighted < 0 || chart.highlighted === index ? 1 : 0.3
                Behavior on opacity {
                    NumberAnimation { duration: 150 }
                }
                ShapePath {
                    strokeColor: section.index < chart.colors.length ? chart.colors[section.index] : Theme.border
                    strokeWidth: chart.thickness
                    fillColor: "transparent"
                    capStyle: ShapePath.FlatCap
                    PathAngleArc {
                        centerX: chart.ringSize / 2
                        centerY: chart.ringSize / 2
                        radiusX: chart.arcRadius
                        radiusY: chart.arcRadius
                        startAngle: section.from
                        sweepAngle: section.sweep
                        moveToStart: true
                    }
                }
            }
        }

        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            visible: chart.highlighted >= 0 && chart.total > 0
            text: chart.share(chart.highlighted) + "%"
            color: Theme.textPrimary
            font: Theme.heading.semiBold
            Accessible.ignored: true
        }

        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.NoButton
            hoverEnabled: true
            onPositionChanged: mouse => chart.ringHovered = chart.rowAt(mouse.x, mouse.y)
            onContainsMouseChanged: chart.ringHovered = containsMouse ? chart.rowAt(mouseX, mouseY) : -1
        }
    }

    Column {
        id: legend
        x: chart.ringSize + 16
        y: (chart.height - height) / 2
        width: Math.max(0, chart.width - x)
        Accessible.role: Accessible.List

        Repeater {
            id: rows
            model: chart.model
            onCountChanged: regather.restart()

            delegate: Item {
                id: row
                required property int index
                required property string nama
                required property int jumlah
                required property color warna
                readonly property bool lit: chart.highlighted === index
                readonly property int percent: chart.total > 0 ? Math.round(jumlah * 100 / chart.total) : 0

                width: legend.width
                height: 28
                activeFocusOnTab: true
                opacity: chart.highlighted < 0 || lit ? 1 : 0.6
                Accessible.role: Accessible.ListItem
                Accessible.name: nama + ": " + jumlah + " (" + percent + "%)"

                // The row's roles arrive one by one while it is made: it reports once it has all.
                property bool made: false
                function report() {
                    if (made)
                        chart.report(index, jumlah, warna)
                }
                onIndexChanged: report()
                onJumlahChanged: report()
                onWarnaChanged: report()
                Component.onCompleted: {
                    made = true
                    report()
                }
                onActiveFocusChanged: {
                    if (activeFocus)
                        chart.rowFocused = index
                    else if (chart.rowFocused === index)
                        chart.rowFocused = -1
                }
                Keys.onUpPressed: event => {
                    const previous = rows.itemAt(index - 1)
                    if (previous)
                        previous.forceActiveFocus(Qt.TabFocusReason)
                    event.accepted = true
                }
                Keys.onDownPressed: event => {
                    const next = rows.itemAt(index + 1)
                    if (next)
                        next.forceActiveFocus(Qt.TabFocusReason)
                    event.accepted = true
                }

                Rectangle {
                    anchors.fill: parent
                    anchors.leftMargin: -6
                    anchors.rightMargin: -6
                    radius: 6
                    color: "transparent"
                    border.width: 2
                    border.color: Theme.primary
                    visible: row.activeFocus && FocusVisibility.shown
                }
                Rectangle {
                    id: dot
                    anchors.verticalCenter: parent.verticalCenter
                    width: 10
                    height: 10
                    radius: 5
                    color: row.warna
                }
                Text {
                    anchors.left: dot.right
                    anchors.leftMargin: 8
                    anchors.right: count.left
                    anchors.rightMargin: 8
                    anchors.verticalCenter: parent.verticalCenter
                    text: row.nama
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    color: Theme.textSecondary
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                }
                Text {
                    textFormat: Text.PlainText
                    id: count
                    anchors.right: parent.right
                    anchors.verticalCenter: parent.verticalCenter
                    text: String(row.jumlah)
                    color: Theme.textPrimary
                    font.family: Theme.fontFamily
                    font.pixelSize: 13
                    font.weight: Font.DemiBold
                }
                MouseArea {
                    anchors.fill: parent
                    acceptedButtons: Qt.NoButton
                    hoverEnabled: true
                    onContainsMouseChanged: {
                        if (containsMouse)
                            chart.rowHovered = row.index
                        else if (chart.rowHovered === row.index)
                            chart.rowHovered = -1
                    }
                }
            }
        }
    }
}
