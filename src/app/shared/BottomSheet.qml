import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// A sheet rising from the bottom with rounded top corners, at most the sheet width of the theme
// and never taller than the window less a strip at the top: content that may need more than that
// brings its own Flickable. The sheet takes the keys when it opens (Tab then stays among its own
// controls, as in any popup); Escape closes a dismissable one, and the keys go back where they
// were.
Popup {
    id: sheet

    property bool dismissable: true
    // What the single child needs, with the padding around it.
    readonly property real fittedHeight: implicitContentHeight + topPadding + bottomPadding + 16
    // The height the sheet asks for, the content's by default. Content that needs more still
    // gets it: the sheet grows up to its limit.
    property real sheetHeight: fittedHeight
    // The strip of the window that stays in view above the sheet, however much the content needs.
    property real topClearance: 48
    // A sheet that takes the keys (focus: true) hands them back, when it closes or goes away with
    // its screen, to the item that had them; left alone, the window would give them to its root,
    // where no key handler listens. A screen that took them meanwhile keeps them.
    property Item keysBefore: null
    // Where the keys start when the sheet opens; its first control when none. A sheet that asks
    // before something destructive starts on the safe answer.
    property Item initialFocus: null

    function giveKeysBack() {
        const now = parent ? parent.Window.activeFocusItem : null
        if (keysBefore && (activeFocus || !now || now === parent.Window.contentItem))
            keysBefore.forceActiveFocus()
        keysBefore = null
    }

    onAboutToShow: keysBefore = focus && parent ? parent.Window.activeFocusItem : null
    // A sheet whose content took no focus of its own starts on its first control.
    onOpened: {
        if (focus && initialFocus && initialFocus.visible) {
            initialFocus.forceActiveFocus(Qt.TabFocusReason)
            return
        }
        const focused = parent ? parent.Window.activeFocusItem : null
        if (!focus || !focused || !contentItem)
            return
        for (let node = focused; node; node = node.parent) {
            if (node === contentItem)
                return
        }
        const first = focused.nextItemInFocusChain(true)
        if (first)
            first.forceActiveFocus(Qt.TabFocusReason)
    }
    onClosed: giveKeysBack()
    Component.onDestruction: giveKeysBack()

    parent: T.Overlay.overlay
    focus: true
    modal: true
    closePolicy: dismissable ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    width: parent ? Math.min(parent.width, Theme.bottomSheetMaxWidth) : 400
    height: parent ? Math.min(Math.max(sheetHeight, fittedHeight), Math.max(0, parent.height - topClearance))
                   : Math.max(sheetHeight, fittedHeight)
    x: parent ? (parent.width - width) / 2 : 0
    // How far the sheet still is below its place: animated when it opens and closes, so that `y`
    // keeps following the window (an animation on `y` itself would leave it fixed after the
    // first close, and the sheet would open below the window the next time).
    property real slide: 0
    y: parent ? parent.height - height + slide : 0
    padding: 24

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    enter: Transition {
        NumberAnimation { property: "slide"; from: sheet.height; to: 0; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "slide"; from: 0; to: sheet.height; duration: 160; easing.type: Easing.InCubic }
    }

    background: Rectangle {
        color: Theme.surface
        radius: 20
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: parent.radius
            color: parent.color
        }
    }
}
