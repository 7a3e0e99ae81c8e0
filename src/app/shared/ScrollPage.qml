import QtQuick
import QtQuick.Controls.Basic
import Halora

// A routed screen whose content scrolls: its app bar (the title and the way back), and a column
// kept to a readable width inside a flickable. Content placed in the page goes into the column.
AppPage {
    id: page

    default property alias content: column.data
    readonly property alias flickable: flick
    // The width of the content column, for repeated items that cannot reach it as their parent.
    readonly property alias columnWidth: column.width
    property real contentMaxWidth: 640
    property real contentMargin: 20
    property alias columnSpacing: column.spacing
    // Items over the scrolling content rather than in it: a busy indicator, the load state.
    property alias overlay: overlayLayer.data

    header: AppBar {
        title: page.title
    }

    Flickable {
        id: flick
        anchors.fill: parent
        contentHeight: column.implicitHeight + 48
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        ScrollBar.vertical: ScrollBar {
            Accessible.name: "Gulir halaman"
        }

        // Tabbing to a control below the fold brings it into view.
        FocusReveal {
            flickable: flick
        }

        TapHandler {
            // A tap beside the fields takes the focus away from them.
            onTapped: flick.forceActiveFocus()
        }

        ContentFrame {
            width: flick.width
            height: flick.contentHeight
            maxWidth: page.contentMaxWidth

            Column {
                id: column
                x: page.contentMargin
                y: 16
                width: parent.width - 2 * page.contentMargin
                spacing: 16
            }
        }
    }

    Item {
        id: overlayLayer
        anchors.fill: parent
    }
}
