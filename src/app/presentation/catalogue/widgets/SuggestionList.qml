pragma ComponentBehavior: Bound
import QtQuick
import Halora

// A short list under the search field with its title: a row is chosen by a click, Enter or
// Space, the arrows walk the rows, and Up from the first row or Escape hands the keys back to the
// field. Removable rows go with Delete or the cross at their end.
Column {
    id: root

    property alias model: list.model
    property string title
    // The roles a row shows and hands over when it is chosen.
    property string textRole
    property string keyRole
    property string icon
    property bool removable: false
    // Choosing a row opens another screen.
    property bool opensScreen: false
    readonly property int count: list.count

    signal chosen(int index, string key, string label)
    signal removed(int index)
    // The keys leave the list: up to the field, or down to what follows.
    signal leftUp
    signal leftDown

    function enter(last) {
        list.currentIndex = last ? list.count - 1 : 0
        list.forceActiveFocus()
    }

    function chooseCurrent() {
        const row = list.currentItem as SuggestionRow
        if (row)
            root.chosen(row.index, row.key, row.label)
    }

    spacing: 4

    Text {
        textFormat: Text.PlainText
        text: root.title
        color: Theme.textSecondary
        font: Theme.caption.semiBold
        Accessible.role: Accessible.Heading
        Accessible.name: text
    }

    ListView {
        id: list
        objectName: root.objectName + "Daftar"
        width: root.width
        height: contentHeight
        interactive: false
        keyNavigationEnabled: true
        activeFocusOnTab: true
        currentIndex: 0
        Accessible.role: Accessible.List
        Accessible.name: root.title

        Keys.onUpPressed: event => {
            if (currentIndex <= 0)
                root.leftUp()
            else
                event.accepted = false
        }
        Keys.onDownPressed: event => {
            if (currentIndex >= count - 1)
                root.leftDown()
            else
                event.accepted = false
        }
        Keys.onReturnPressed: root.chooseCurrent()
        Keys.onEnterPressed: root.chooseCurrent()
        Keys.onSpacePressed: root.chooseCurrent()
        Keys.onEscapePressed: root.leftUp()
        Keys.onDeletePressed: if (root.removable && currentIndex >= 0) root.removed(currentIndex)
        // The last row removed while the list had the keys: they go back to the field.
        onCountChanged: if (count === 0 && activeFocus) root.leftUp()

        delegate: SuggestionRow {
            required property var model
            width: ListView.view.width
            objectName: root.objectName + index
            label: model[root.textRole] ?? ""
            key: root.keyRole.length > 0 ? model[root.keyRole] ?? "" : ""
            icon: root.icon
            removable: root.removable
            opensScreen: root.opensScreen
            current: ListView.isCurrentItem && ListView.view.activeFocus
            onChosen: root.chosen(index, key, label)
            onRemoved: root.removed(index)
        }
    }
}
