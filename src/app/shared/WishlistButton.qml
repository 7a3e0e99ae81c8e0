import QtQuick
import Halora

// The wish-list toggle of one holding: a bookmark alone, or an outlined chip when labelled.
// The change shows at once; the shared wishlist then settles it with the service's list. Tab
// reaches it, and a screen reader hears it as a switch that is on while the book is listed.
ControlItem {
    id: root

    // The holding's id; empty while the card is a placeholder.
    property string holdingId
    // Set where taking a book off the list asks first (the wishlist screen), with the title
    // the question names.
    property bool confirmRemoval: false
    property string judul
    property color color: Theme.primary
    property string label
    property string wishedLabel

    // Read through the list so the binding follows its changes.
    readonly property bool wished: App.library.wishedIds.length > 0 && App.library.isWished(holdingId)
    readonly property bool labelled: label.length > 0
    readonly property bool loaded: App.library.wishlistLoaded

    // Runs the toggle once the removal (if any) is confirmed.
    function toggle() {
        bounce.restart()
        const id = root.holdingId
        Qt.callLater(() => App.library.toggleWishlist(id))
    }

    function askRemoval() {
        const dialog = removalDialog.createObject(root, { judul: root.judul }) as WishlistRemoveDialog
        dialog.confirmed.connect(root.toggle)
        dialog.closed.connect(dialog.destroy)
        dialog.open()
    }

    visible: loaded
    activeFocusOnTab: true
    Accessible.role: Accessible.CheckBox
    Accessible.name: labelled ? label : "Wishlist " + judul
    Accessible.checkable: true
    Accessible.checked: wished
    Accessible.onPressAction: activate()
    Accessible.onToggleAction: activate()
    Keys.onReturnPressed: activate()
    Keys.onEnterPressed: activate()
    Keys.onSpacePressed: activate()

    function activate() {
        if (wished && confirmRemoval)
            askRemoval()
        else
            toggle()
    }
    implicitWidth: labelled ? chip.implicitWidth : 24
    implicitHeight: labelled ? 40 : 24

    Rectangle {
        id: chip
        anchors.fill: parent
        visible: root.labelled
        implicitWidth: chipRow.implicitWidth + 24
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: root.color
    }

    Row {
        id: chipRow
        anchors.centerIn: parent
        spacing: 6
        AppIcon {
            id: icon
            anchors.verticalCenter: parent.verticalCenter
            name: "bookmark"
            filled: root.wished
            size: root.labelled ? 18 : 24
            color: root.color
            scale: 1
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            visible: root.labelled
            width: Math.min(implicitWidth, Math.max(0, root.width - 24 - icon.width - chipRow.spacing))
            text: root.wished && root.wishedLabel.length > 0 ? root.wishedLabel : root.label
            elide: Text.ElideRight
            maximumLineCount: 1
            color: root.color
            font: Theme.caption.semiBold
        }
    }

    SequentialAnimation {
        id: bounce
        NumberAnimation { target: icon; property: "scale"; to: 0.7; duration: 100 }
        NumberAnimation { target: icon; property: "scale"; to: 1; duration: 100; easing.type: Easing.OutCubic }
    }

    TapHandler {
        objectName: "wishlistTap"
        gesturePolicy: TapHandler.ReleaseWithinBounds
        onTapped: root.activate()
    }

    FocusRing {
        gap: root.labelled ? 3 : 2
        radius: root.labelled ? 11 : 6
    }

    Component {
        id: removalDialog
        WishlistRemoveDialog {}
    }
}
