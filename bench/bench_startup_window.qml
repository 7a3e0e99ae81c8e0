import QtQuick

// The smallest screen worth a frame: a filled background and one line of text.
Rectangle {
    color: "white"
    Text {
        anchors.centerIn: parent
        text: "Halora"
    }
}
