import QtQuick
import QtQuick.Controls.Basic
import Halora

// Base of every routed screen: it knows its route and may take over the back key.
Page {
    id: page

    property string routeName

    // Return true when the page handled the back key itself.
    function handleBack() {
        return false
    }

    background: Rectangle {
        color: Theme.background
        Behavior on color { ColorAnimation { duration: Theme.colorAnimationMs } }
    }
}
