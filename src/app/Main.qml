import QtQuick
import QtQuick.Controls.Basic
import Halora

// The root of the application: the navigation stack that follows the router, and the message
// overlay above it.
Item {
    id: root

    focus: true

    Rectangle {
        anchors.fill: parent
        color: Theme.background
    }

    StackView {
        id: stack
        objectName: "routeStack"
        anchors.fill: parent
        focus: true

        Connections {
            target: Router
            function onPushRequested(page, properties) {
                stack.push(page, properties)
            }
            function onReplaceRequested(page, properties) {
                stack.replace(stack.currentItem, page, properties)
            }
            function onReplaceAllRequested(page, properties) {
                stack.replace(null, page, properties)
            }
            function onPopRequested() {
                stack.pop()
            }
        }
    }

    // Loads the pictures of the first screens in the background, so that they do not wait for
    // the disk when they first show.
    Repeater {
        model: ["illustrations/office.svg", "illustrations/chart.svg", "icons/whatsapp.svg",
            "icons/all-category.svg", "icons/category-bg.svg", "icons/coin.svg",
            "illustrations/token.svg", "illustrations/empty.svg"]
        delegate: Image {
            required property string modelData
            visible: false
            asynchronous: true
            source: AppAssets.url(modelData)
        }
    }

    // Above the sheets and dialogs and their dimming: those live in the window's overlay, a
    // sibling of this item stacked at z 1000001, so the messages join them at the window's root
    // one step higher. Until the item is in a window they stay here.
    MessageHost {
        parent: root.Window.contentItem ? root.Window.contentItem : root
        anchors.fill: parent
        z: 1000002
    }

    function goBack() {
        const page = stack.currentItem as AppPage
        if (page && page.handleBack && page.handleBack())
            return
        Router.back()
    }

    Keys.onEscapePressed: goBack()
    Keys.onBackPressed: goBack()

    // The mouse's back button acts as the back key.
    TapHandler {
        acceptedButtons: Qt.BackButton
        onTapped: root.goBack()
    }

    Component.onCompleted: App.start()
}
