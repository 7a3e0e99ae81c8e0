pragma ComponentBehavior: Bound
import QtQuick
import Halora

// Reading time per day as bars over a scale of four lines (0, a third, two thirds and the top),
// the labels of the scale on the left and each day's label under its bar. The busiest day is
// drawn in full colour. Hovering a bar, or moving to it with the arrow keys, shows its time.
Item {
    id: chart

    // Rows with `label` (under the bar), `menit` (the height), `peak` (the busiest day) and
    // `teks` (the time as read out, "1j 2m").
    property var model
    // The top of the scale, in minutes (not `top`: that is an Item's anchor line).
    property real axisTop: 60
    // The scale's labels for 0, a third, two thirds and the top.
    // The labels of the axis, from the top.
    property var axisLabels: []

    readonly property real axisWidth: 40
    readonly property real labelHeight: 22
    readonly property real plotHeight: Math.max(0, height - labelHeight)
    readonly property int count: bars.count
    readonly property real slotWidth: count > 0 ? (width - axisWidth) / count : 0
    // The bar the keys are on, and the one under the pointer.
    property int focusedIndex: -1
    property int hoveredIndex: -1
    readonly property int tipIndex: hoveredIndex >= 0 ? hoveredIndex
                                    : activeFocus ? focusedIndex : -1

    implicitHeight: 180 + labelHeight
    implicitWidth: 320
    activeFocusOnTab: count > 0
    Accessible.role: Accessible.Chart
    Accessible.name: "Waktu baca per hari"

    onActiveFocusChanged: {
        if (activeFocus && (focusedIndex < 0 || focusedIndex >= count))
            focusedIndex = count > 0 ? 0 : -1
    }
    onCountChanged: {
        if (focusedIndex >= count)
            focusedIndex = count - 1
        if (hoveredIndex >= count)
            hoveredIndex = -1
    }
    Keys.onLeftPressed: focusedIndex = Math.max(0, focusedIndex - 1)
    Keys.onRightPressed: focusedIndex = Math.min(count - 1, focusedIndex + 1)
    Keys.onPressed: event => {
        if (event.key === Qt.Key_Home && count > 0)
            focusedIndex = 0
        else if (event.key === Qt.Key_End && count > 0)
            focusedIndex = count - 1
        else
            return
        event.accepted = true
    }

    // The scale: its lines and their labels.
    Repeater {
        model: chart.count > 0 ? 4 : 0
        delegate: Item {
            id: level
            required property int index
            readonly property real lineY: Math.round(chart.plotHeight * (1 - index / 3))

            Rectangle {
                x: chart.axisWidth
                y: Math.min(level.lineY, chart.plotHeight - 1)
                width: chart.width - chart.axisWidth
                height: 1
                color: Theme.border
            }
            Text {
                textFormat: Text.PlainText
                width: chart.axisWidth - 6
                // Centred on its line, but never past the chart's top or the day labels.
                y: Math.max(0, Math.min(chart.plotHeight - height, level.lineY - height / 2))
                horizontalAlignment: Text.AlignRight
                elide: Text.ElideLeft
                text: chart.axisLabels.length > level.index ? chart.axisLabels[level.index] : ""
                color: Theme.textMuted
                font: Theme.small.regular
                Accessible.ignored: true
            }
        }
    }

    Repeater {
        id: bars
        model: chart.model
        delegate: Item {
            id: slot
            required property int index
            required property string label
            required property real menit
            required property bool peak
            required property string teks

            readonly property real barHeight: chart.axisTop > 0
                                              ? Math.max(0, Math.min(1, menit / chart.axisTop)) * chart.plotHeight
                                              : 0
            readonly property bool focused: chart.activeFocus && chart.focusedIndex === index

            x: chart.axisWidth + index * chart.slotWidth
            z: chart.tipIndex === index ? 1 : 0
            width: chart.slotWidth
            height: chart.height
            Accessible.role: Accessible.StaticText
            Accessible.name: label + ": " + teks
            Accessible.focusable: true
            Accessible.focused: focused

            // Only the top corners are round: the bar reaches below its clip.
            Item {
                id: bar
                anchors.horizontalCenter: parent.horizontalCenter
                width: 16
                height: slot.barHeight
                y: chart.plotHeight - height
                clip: true
                Behavior on height {
                    NumberAnimation { duration: 150; easing.type: Easing.Linear }
                }
                Rectangle {
                    width: parent.width
                    height: parent.height + radius
                    radius: 4
                    color: slot.peak ? Theme.primary
                                     : Qt.rgba(Theme.primary.r, Theme.primary.g, Theme.primary.b, 153 / 255)
                }
            }

            Text {
                textFormat: Text.PlainText
                y: chart.plotHeight
                width: parent.width
                height: chart.labelHeight
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                elide: Text.ElideRight
                text: slot.label
                color: Theme.textMuted
                font: Theme.small.regular
            }

            Rectangle {
                anchors.horizontalCenter: parent.horizontalCenter
                y: Math.max(0, bar.y - 4)
                width: Math.max(20, Math.min(parent.width - 2, 32))
                height: chart.height - y
                radius: 6
                color: "transparent"
                border.width: 2
                border.color: Theme.primary
                visible: slot.focused
            }

            // The label and the time, above the bar and inside the chart.
            Rectangle {
                visible: chart.tipIndex === slot.index
                width: tipText.implicitWidth + 16
                height: tipText.implicitHeight + 8
                radius: 6
                color: Theme.surface
                border.width: 1
                border.color: Theme.border
                x: Math.max(-slot.x, Math.min(chart.width - slot.x - width, (slot.width - width) / 2))
                y: Math.max(0, chart.plotHeight - slot.barHeight - height - 6)

                Text {
                    textFormat: Text.PlainText
                    id: tipText
                    anchors.centerIn: parent
                    text: slot.label + " · " + slot.teks
                    color: Theme.textPrimary
                    font: Theme.small.semiBold
                }
            }

            MouseArea {
                anchors.fill: parent
                acceptedButtons: Qt.NoButton
                hoverEnabled: true
                onContainsMouseChanged: {
                    if (containsMouse)
                        chart.hoveredIndex = slot.index
                    else if (chart.hoveredIndex === slot.index)
                        chart.hoveredIndex = -1
                }
            }
        }
    }
}
