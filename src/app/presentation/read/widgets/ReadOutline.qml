pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Controls.Basic
import Halora

// The book's own table of contents, one row per heading indented by its depth, with the
// section of the page shown marked. Choosing a heading asks for its page.
Item {
    id: root

    required property OutlineModel outline
    // The bars' colours where it sits beside the page; the theme's in a sheet.
    property ReadColors colors: ReadColors {}

    signal chosen(int page)

    function showCurrent() {
        if (root.outline.currentIndex >= 0)
            list.positionViewAtIndex(root.outline.currentIndex, ListView.Contain)
    }

    Text {
        textFormat: Text.PlainText
        id: heading
        x: 16
        height: 44
        verticalAlignment: Text.AlignVCenter
        text: "Daftar Isi"
        color: root.colors.text
        font: Theme.title.semiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    ListView {
        id: list
        objectName: "daftarIsi"
        anchors.top: heading.bottom
        anchors.bottom: parent.bottom
        width: parent.width
        clip: true
        model: root.outline
        boundsBehavior: Flickable.StopAtBounds
        ScrollBar.vertical: ScrollBar {}
        Component.onCompleted: root.showCurrent()
        // One stop for Tab; the arrows move through the headings, Enter opens one.
        activeFocusOnTab: true
        keyNavigationEnabled: true
        highlightMoveDuration: 0
        Accessible.role: Accessible.List
        Accessible.name: "Daftar Isi"
        onActiveFocusChanged: {
            if (activeFocus)
                currentIndex = Math.max(0, root.outline.currentIndex)
        }
        function openCurrent() {
            const number = root.outline.pageAt(list.currentIndex)
            if (number > 0)
                root.chosen(number)
        }
        Keys.onReturnPressed: list.openCurrent()
        Keys.onEnterPressed: list.openCurrent()
        Keys.onSpacePressed: list.openCurrent()

        delegate: Item {
            id: row
            required property int index
            required property string title
            required property int level
            required property int page
            required property bool current

            objectName: "judulBagian" + row.index
            readonly property bool keyed: row.ListView.isCurrentItem && list.activeFocus

            width: ListView.view.width
            height: Math.max(40, label.implicitHeight + 16)
            Accessible.role: Accessible.ListItem
            Accessible.name: row.title
            Accessible.selected: row.keyed
            Accessible.onPressAction: if (row.page > 0) root.chosen(row.page)

            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 6
                color: row.current ? root.colors.primary : root.colors.text
                opacity: row.current ? 0.14 : hover.hovered || row.keyed ? 0.06 : 0
            }
            // The heading the arrows are on.
            Rectangle {
                anchors.fill: parent
                anchors.leftMargin: 4
                anchors.rightMargin: 4
                radius: 6
                color: "transparent"
                border.width: 2
                border.color: root.colors.primary
                visible: row.keyed
            }
            Text {
                id: label
                anchors.left: parent.left
                anchors.leftMargin: 16 + Math.min(row.level, 6) * 14
                anchors.right: number.left
                anchors.rightMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                text: row.title
                textFormat: Text.PlainText
                wrapMode: Text.Wrap
                maximumLineCount: 2
                elide: Text.ElideRight
                color: row.page > 0 ? (row.current ? root.colors.primary : root.colors.text)
                                    : root.colors.textMuted
                font: row.current ? Theme.body.semiBold : Theme.body.regular
            }
            Text {
                textFormat: Text.PlainText
                id: number
                anchors.right: parent.right
                anchors.rightMargin: 16
                anchors.verticalCenter: parent.verticalCenter
                text: row.page > 0 ? String(row.page) : ""
                color: root.colors.textSecondary
                font: Theme.caption.regular
            }
            HoverHandler { id: hover }
            TapHandler {
                onTapped: if (row.page > 0) root.chosen(row.page)
            }
        }
    }

    Connections {
        target: root.outline
        function onCurrentIndexChanged() {
            root.showCurrent()
        }
    }
}
