import QtQuick

// A line icon drawn from path data, tinted with any colour.
Item {
    id: root

    property string name
    // Path data drawn instead of a named icon.
    property string path
    property color color: "black"
    property real size: 24
    property real strokeWidth: 2
    // Filled icons are the same outline with its inside painted.
    property bool filled: false

    implicitWidth: size
    implicitHeight: size

    // The shape lives only while the icon is in a window. A closed popup takes its items out of
    // the window; the shape's next drawing node would then start empty while its renderer still
    // counts the old paths, and a colour change on reopening would crash the software renderer.
    // A fresh shape on every entry keeps the two in step.
    Loader {
        id: holder
        anchors.centerIn: parent
        active: root.Window.window !== null
        sourceComponent: Component {
            IconShape {}
        }
        onLoaded: {
            const shape = holder.item as IconShape
            shape.scale = Qt.binding(() => root.size / 24)
            shape.tint = Qt.binding(() => root.color)
            shape.lineWidth = Qt.binding(() => root.strokeWidth)
            shape.filled = Qt.binding(() => root.filled)
            shape.path = Qt.binding(() => root.path.length > 0 ? root.path
                                                                : IconPaths.paths[root.name] ?? "")
        }
    }
}
