import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// A sheet rising from the bottom with rounded top corners, at most the sheet width of the theme.
Popup {
    id: sheet

    property bool dismissable: true
    // The single child's height by default.
    property real sheetHeight: implicitContentHeight + topPadding + bottomPadding + 16

    parent: T.Overlay.overlay
    modal: true
    closePolicy: dismissable ? Popup.CloseOnEscape | Popup.CloseOnPressOutside : Popup.NoAutoClose
    width: parent ? Math.min(parent.width, Theme.bottomSheetMaxWidth) : 400
    height: parent ? Math.min(sheetHeight, parent.height) : sheetHeight
    x: parent ? (parent.width - width) / 2 : 0
    y: parent ? parent.height - height : 0
    padding: 24

    T.Overlay.modal: Rectangle {
        color: Qt.rgba(0, 0, 0, 0.45)
    }

    enter: Transition {
        NumberAnimation { property: "y"; from: sheet.parent ? sheet.parent.height : 0; duration: 200; easing.type: Easing.OutCubic }
    }
    exit: Transition {
        NumberAnimation { property: "y"; to: sheet.parent ? sheet.parent.height : 0; duration: 160; easing.type: Easing.InCubic }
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
