import QtQuick

// The public campuses, as a list that says which row was chosen.
ListView {
    signal chosen(int index)

    // A list filled after it was made has no current row; Tab stops at the first one.
    onCountChanged: if (currentIndex < 0 && count > 0) currentIndex = 0

    // Moves the current row by `delta` (the arrow keys), and the focus with it.
    function step(delta) {
        const next = Math.max(0, Math.min(count - 1, currentIndex + delta))
        if (next === currentIndex)
            return
        // The focus moves first: the row that has it stays a tab stop until it lets it go.
        positionViewAtIndex(next, ListView.Contain)
        const item = itemAtIndex(next)
        if (item)
            item.forceActiveFocus(Qt.TabFocusReason)
        currentIndex = next
    }
}
