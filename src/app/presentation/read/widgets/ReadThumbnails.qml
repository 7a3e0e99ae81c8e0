pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halora

// A strip of small pictures of the book's pages for jumping through it; the page shown is
// framed. Only the pictures in view are rendered.
Rectangle {
    id: root

    required property PdfView viewer
    property ReadColors colors: ReadColors {}

    signal chosen(int page)

    implicitHeight: 136
    color: root.colors.surface

    function showCurrent() {
        strip.positionViewAtIndex(root.viewer.currentPage - 1, ListView.Center)
    }

    ListView {
        id: strip
        objectName: "gambarMini"
        anchors.fill: parent
        anchors.topMargin: 8
        anchors.bottomMargin: 4
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        orientation: ListView.Horizontal
        spacing: 8
        clip: true
        model: root.viewer.pageCount
        // Few pages beyond the strip are made ahead: every one made is rendered.
        cacheBuffer: 160
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.horizontal: ScrollBar {}
        Component.onCompleted: root.showCurrent()

        delegate: Item {
            id: cell
            required property int index
            readonly property int page: index + 1
            readonly property bool current: root.viewer.currentPage === cell.page

            objectName: "gambarMini" + cell.page
            width: 76
            height: ListView.view.height
            activeFocusOnTab: true
            Accessible.role: Accessible.Button
            Accessible.name: "Halaman " + cell.page
            Accessible.onPressAction: root.chosen(cell.page)
            Keys.onReturnPressed: root.chosen(cell.page)
            Keys.onEnterPressed: root.chosen(cell.page)

            Rectangle {
                anchors.fill: picture
                anchors.margins: -3
                radius: 4
                color: "transparent"
                border.width: cell.current || cell.activeFocus ? 2 : 1
                border.color: cell.current || cell.activeFocus ? root.colors.primary : root.colors.border
            }
            PdfThumbnail {
                id: picture
                width: parent.width
                height: parent.height - 22
                view: root.viewer
                page: cell.page
            }
            Text {
                textFormat: Text.PlainText
                anchors.bottom: parent.bottom
                anchors.horizontalCenter: parent.horizontalCenter
                text: String(cell.page)
                color: cell.current ? root.colors.primary : root.colors.textSecondary
                font: Theme.caption.regular
            }
            TapHandler {
                onTapped: root.chosen(cell.page)
            }
        }
    }

    Connections {
        target: root.viewer
        function onCurrentPageChanged() {
            root.showCurrent()
        }
    }
}
