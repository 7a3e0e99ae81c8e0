import QtQuick
import QtQuick.Controls.Basic
import QtQuick.Templates as T
import Halora

// The full-screen banner viewer: every banner, paged, each zoomable by double tap (about the
// tapped point), wheel with Ctrl, or pinch. An unzoomed banner stays put. The keys start on its
// close button; the left and right keys page, Escape closes.
Popup {
    id: viewer
    objectName: "largeBanner"

    property var bannerIds: []
    property int startIndex: 0

    parent: T.Overlay.overlay
    x: 0
    y: 0
    width: parent ? parent.width : 0
    height: parent ? parent.height : 0
    padding: 0
    modal: true
    focus: true

    enter: Transition { NumberAnimation { property: "opacity"; from: 0; to: 1; duration: 100 } }
    exit: Transition { NumberAnimation { property: "opacity"; from: 1; to: 0; duration: 100 } }

    T.Overlay.modal: Item {}

    background: Rectangle {
        color: Qt.rgba(Theme.textPrimary.r, Theme.textPrimary.g, Theme.textPrimary.b, 0.5)
    }

    onOpened: {
        pages.positionViewAtIndex(startIndex, ListView.Beginning)
        closeButton.forceActiveFocus(Qt.OtherFocusReason)
    }

    ListView {
        id: pages
        objectName: "bannerPages"
        anchors.fill: parent
        orientation: ListView.Horizontal
        snapMode: ListView.SnapOneItem
        highlightRangeMode: ListView.StrictlyEnforceRange
        boundsBehavior: Flickable.StopAtBounds
        currentIndex: viewer.startIndex
        model: viewer.bannerIds
        clip: true
        Accessible.role: Accessible.Dialog
        Accessible.name: "Banner " + (currentIndex + 1) + " dari " + count
        // A zoomed banner takes the drags for itself.
        interactive: currentItem === null || !(currentItem as Flickable).interactive

        delegate: Flickable {
            id: zoomable
            required property string modelData
            property real zoom: 1
            readonly property real margin: zoom > 1 ? 80 : 0

            function zoomTo(scale, x, y) {
                const target = Math.max(1, Math.min(5, scale))
                if (target === 1) {
                    unzoom()
                    return
                }
                resizeContent(width * target, height * target,
                              Qt.point(x + contentX, y + contentY))
                zoom = target
                returnToBounds()
            }
            function unzoom() {
                zoom = 1
                resizeContent(width, height, Qt.point(0, 0))
                contentX = 0
                contentY = 0
            }

            width: ListView.view.width
            height: ListView.view.height
            contentWidth: width
            contentHeight: height
            leftMargin: margin
            rightMargin: margin
            topMargin: margin
            bottomMargin: margin
            interactive: zoom > 1
            boundsBehavior: Flickable.StopAtBounds
            clip: true
            onWidthChanged: unzoom()
            // Whatever moved an unzoomed banner puts it back.
            onContentXChanged: if (zoom === 1 && contentX !== 0) contentX = 0
            onContentYChanged: if (zoom === 1 && contentY !== 0) contentY = 0

            Image {
                width: zoomable.contentWidth
                height: zoomable.contentHeight
                source: Utils.publicAsset(zoomable.modelData)
                fillMode: Image.PreserveAspectFit
                asynchronous: true
            }

            TapHandler {
                onDoubleTapped: eventPoint => zoomable.zoomTo(
                                    Utils.bannerZoomAfterDoubleTap(zoomable.zoom),
                                    eventPoint.position.x, eventPoint.position.y)
            }
            WheelHandler {
                acceptedModifiers: Qt.ControlModifier
                onWheel: event => zoomable.zoomTo(zoomable.zoom * (event.angleDelta.y > 0 ? 1.25 : 0.8),
                                                  event.x, event.y)
            }
        }
    }

    Rectangle {
        id: closeButton
        objectName: "tutupBanner"
        activeFocusOnTab: true
        Accessible.role: Accessible.Button
        Accessible.name: "Tutup"
        Accessible.onPressAction: viewer.close()
        Keys.onReturnPressed: viewer.close()
        Keys.onEnterPressed: viewer.close()
        Keys.onSpacePressed: viewer.close()
        Keys.onRightPressed: pages.incrementCurrentIndex()
        Keys.onLeftPressed: pages.decrementCurrentIndex()
        FocusRing {
            radius: width / 2
        }
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 16
        width: 44
        height: 44
        radius: 22
        color: Theme.surface
        AppIcon {
            anchors.centerIn: parent
            name: "close"
            color: Theme.textPrimary
        }
        TapHandler {
            onTapped: viewer.close()
        }
    }
}
