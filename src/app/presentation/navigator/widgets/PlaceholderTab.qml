import QtQuick
import Halora

// Stands in for a tab screen that is still being built.
Rectangle {
    property string title

    color: Theme.background

    Text {
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: parent.title
        color: Theme.textMuted
        font: Theme.heading.regular
    }
}
