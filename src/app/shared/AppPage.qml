import QtQuick
import QtQuick.Controls.Basic
import Halora

// Base of every routed screen: it knows its route and may take over the back key. A screen
// reader hears its `title`; `initialFocus` (a form's first field) takes the keys whenever the
// screen comes to the top of the stack.
Page {
    id: page

    property string routeName
    property Item initialFocus: null

    // Return true when the page handled the back key itself.
    function handleBack() {
        return false
    }

    function focusFirst() {
        if (initialFocus && initialFocus.visible)
            initialFocus.forceActiveFocus(Qt.OtherFocusReason)
    }

    Accessible.name: title
    StackView.onActivated: focusFirst()

    background: Rectangle {
        color: Theme.background
        Behavior on color { ColorAnimation { duration: Theme.colorAnimationMs } }
    }
}
