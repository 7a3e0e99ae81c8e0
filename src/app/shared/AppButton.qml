import QtQuick
import QtQuick.Controls.Basic
import Halora

// The full-width button with its three states: pressable, busy (a spinner) and inert. A screen
// reader hears it disabled whenever it is drawn so; Tab passes over a disabled one, while a busy
// one keeps the focus it had.
ControlItem {
    id: root

    property int type: ButtonType.Elevated
    property int buttonState: ButtonState.Enable
    property string text
    property color backgroundColor: type === ButtonType.Elevated ? Theme.primaryStrong : "transparent"
    property color foregroundColor: type === ButtonType.Elevated ? Theme.primaryContent : Theme.primary
    property color borderColor: Theme.primary
    property real padding: 12

    signal activated

    readonly property bool enabledState: buttonState === ButtonState.Enable
    readonly property real inertOpacity: enabledState ? 1 : 0.5

    implicitHeight: 48
    implicitWidth: 200
    activeFocusOnTab: buttonState !== ButtonState.Disable
    inert: !enabledState
    Accessible.role: Accessible.Button
    Accessible.name: text

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 8
        color: root.type === ButtonType.Elevated
               ? Qt.rgba(root.backgroundColor.r, root.backgroundColor.g, root.backgroundColor.b,
                         root.backgroundColor.a * root.inertOpacity)
               : root.backgroundColor
        border.width: root.type === ButtonType.Outlined ? 1 : 0
        border.color: Qt.rgba(root.borderColor.r, root.borderColor.g, root.borderColor.b,
                              root.inertOpacity)
        Behavior on color { ColorAnimation { duration: 150 } }

        Rectangle {
            anchors.fill: parent
            radius: parent.radius
            color: root.foregroundColor
            opacity: mouse.pressed ? 0.12 : (mouse.containsMouse || root.activeFocus ? 0.06 : 0)
            visible: root.enabledState
        }
    }

    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        width: parent.width - 2 * root.padding
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        visible: root.buttonState !== ButtonState.Loading
        text: root.text
        color: root.foregroundColor
        opacity: root.inertOpacity
        font: Theme.body.semiBold
    }

    BusyIndicator {
        id: spinner
        anchors.centerIn: parent
        width: 18
        height: 18
        running: root.buttonState === ButtonState.Loading
        visible: running
        contentItem: Item {
            Rectangle {
                anchors.fill: parent
                radius: width / 2
                color: "transparent"
                border.width: 2
                border.color: Qt.rgba(root.foregroundColor.r, root.foregroundColor.g,
                                      root.foregroundColor.b, 0.5)
            }
            Rectangle {
                width: 6
                height: 6
                radius: 3
                color: root.foregroundColor
                x: parent.width / 2 - 3
                y: -2
            }
            RotationAnimator on rotation {
                from: 0
                to: 360
                duration: 900
                loops: Animation.Infinite
                running: spinner.running
            }
        }
    }

    MouseArea {
        id: mouse
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: root.enabledState ? Qt.PointingHandCursor : Qt.ArrowCursor
        onClicked: if (root.enabledState) root.activated()
    }

    // The keyboard's focus, drawn around the button in both themes.
    Rectangle {
        anchors.fill: parent
        anchors.margins: -3
        radius: 11
        color: "transparent"
        border.width: 2
        border.color: Theme.primary
        visible: root.activeFocus && FocusVisibility.shown
    }

    Accessible.onPressAction: if (enabledState) activated()
    Keys.onReturnPressed: if (enabledState) activated()
    Keys.onEnterPressed: if (enabledState) activated()
    Keys.onSpacePressed: if (enabledState) activated()
}
