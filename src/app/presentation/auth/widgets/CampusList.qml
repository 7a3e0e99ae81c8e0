import QtQuick

// The public campuses, as a list that says which row was chosen.
ListView {
    signal chosen(int index)
}
