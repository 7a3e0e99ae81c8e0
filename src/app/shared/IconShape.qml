import QtQuick
import QtQuick.Shapes

// The drawing of one line icon at 24 by 24; `AppIcon` sizes and tints it.
Shape {
    id: shape

    property string path
    property color tint: "black"
    property real lineWidth: 2
    property bool filled: false

    width: 24
    height: 24
    antialiasing: true

    ShapePath {
        strokeColor: shape.tint
        strokeWidth: shape.lineWidth
        fillColor: shape.filled ? shape.tint : "transparent"
        capStyle: ShapePath.RoundCap
        joinStyle: ShapePath.RoundJoin
        PathSvg { path: shape.path }
    }
}
