import QtQuick
import QtQuick.Shapes

// A line icon drawn from path data, tinted with any colour.
Item {
    id: root

    property string name
    property color color: "black"
    property real size: 24
    property real strokeWidth: 2
    // Filled icons are the same outline with its inside painted.
    property bool filled: false

    implicitWidth: size
    implicitHeight: size


    Shape {
        anchors.centerIn: parent
        width: 24
        height: 24
        scale: root.size / 24
        antialiasing: true

        ShapePath {
            strokeColor: root.color
            strokeWidth: root.strokeWidth
            fillColor: root.filled ? root.color : "transparent"
            capStyle: ShapePath.RoundCap
            joinStyle: ShapePath.RoundJoin
            PathSvg { path: IconPaths.paths[root.name] ?? "" }
        }
    }
}
