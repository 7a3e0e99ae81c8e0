import QtQuick

// Scrolls a Flickable so that the control the keyboard focus moves to inside it comes into view,
// with the least scroll that does.
Item {
    id: reveal

    property Flickable flickable
    // Room kept above and below the control, so that its focus ring shows too.
    property real margin: 12

    Connections {
        target: reveal.flickable ? reveal.flickable.Window.window : null
        function onActiveFocusItemChanged() {
            const flick = reveal.flickable
            const focused = flick.Window.activeFocusItem
            for (let node = focused; node; node = node.parent) {
                if (node === flick.contentItem) {
                    const top = focused.mapToItem(flick.contentItem, 0, 0).y - reveal.margin
                    const bottom = top + focused.height + 2 * reveal.margin
                    const maxY = Math.max(0, flick.contentHeight - flick.height)
                    if (top < flick.contentY)
                        flick.contentY = Math.max(0, top)
                    else if (bottom > flick.contentY + flick.height)
                        flick.contentY = Math.min(maxY, bottom - flick.height)
                    return
                }
            }
        }
    }
}
