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

    readonly property var paths: ({
        "home": "M4 10.5 L12 4 L20 10.5 L20 20 L14.5 20 L14.5 14.5 L9.5 14.5 L9.5 20 L4 20 Z",
        "search": "M10.5 4 A6.5 6.5 0 1 0 10.5 17 A6.5 6.5 0 1 0 10.5 4 Z M15.3 15.3 L20.5 20.5",
        "collection": "M7 3.5 L20 3.5 L20 17.5 L7 17.5 Z M11 3.5 L11 10 L13 8.6 L15 10 L15 3.5 M4 7 L4 20.5 L17 20.5",
        "person": "M12 4 A4 4 0 1 0 12 12 A4 4 0 1 0 12 4 Z M4.5 20.5 C4.5 16.5 8 14.8 12 14.8 C16 14.8 19.5 16.5 19.5 20.5",
        "close": "M6 6 L18 18 M18 6 L6 18",
        "back": "M15 5 L8 12 L15 19",
        "sun": "M12 8 A4 4 0 1 0 12 16 A4 4 0 1 0 12 8 Z M12 2.5 L12 4.5 M12 19.5 L12 21.5 M2.5 12 L4.5 12 M19.5 12 L21.5 12 M5.3 5.3 L6.7 6.7 M17.3 17.3 L18.7 18.7 M5.3 18.7 L6.7 17.3 M17.3 6.7 L18.7 5.3",
        "moon": "M19.5 14.5 A8 8 0 1 1 9.5 4.5 A6.3 6.3 0 0 0 19.5 14.5 Z",
        "eye": "M2.5 12 C5 7 8.5 5 12 5 C15.5 5 19 7 21.5 12 C19 17 15.5 19 12 19 C8.5 19 5 17 2.5 12 Z M12 9 A3 3 0 1 0 12 15 A3 3 0 1 0 12 9 Z",
        "eye-off": "M2.5 12 C5 7 8.5 5 12 5 C15.5 5 19 7 21.5 12 C19 17 15.5 19 12 19 C8.5 19 5 17 2.5 12 Z M12 9 A3 3 0 1 0 12 15 A3 3 0 1 0 12 9 Z M4 4 L20 20",
        "chevron": "M9 5 L16 12 L9 19",
        "mail": "M3.5 6 L20.5 6 L20.5 18 L3.5 18 Z M3.5 6.5 L12 13 L20.5 6.5",
        "refresh": "M19.5 12 A7.5 7.5 0 1 1 17.3 6.7 M19.5 4 L19.5 8.5 L15 8.5",
        "person-alt": "M12 4 A4 4 0 1 0 12 12 A4 4 0 1 0 12 4 Z M8 7.5 C8 11 7 12.5 6 13.5 M16 7.5 C16 11 17 12.5 18 13.5 M4.5 20.5 C4.5 16.5 8 14.8 12 14.8 C16 14.8 19.5 16.5 19.5 20.5",
        "pencil": "M4 20 L4.8 16 L15.5 5.3 A2.1 2.1 0 0 1 18.7 8.5 L8 19.2 Z M13.8 7 L17 10.2",
        "image": "M4 5 L20 5 L20 19 L4 19 Z M4 16 L9 11 L13 15 L15.5 12.5 L20 17 M15.5 8.5 A1.2 1.2 0 1 0 15.5 10.9 A1.2 1.2 0 1 0 15.5 8.5 Z",
        "trash": "M4.5 7 L19.5 7 M9.5 7 L9.5 4.5 L14.5 4.5 L14.5 7 M6.5 7 L7.5 20 L16.5 20 L17.5 7 M10 11 L10 16.5 M14 11 L14 16.5",
        "badge": "M4 6 L20 6 L20 19 L4 19 Z M7.5 10 A1.8 1.8 0 1 0 7.5 13.6 A1.8 1.8 0 1 0 7.5 10 Z M5.5 16.5 C5.8 15 9.2 15 9.5 16.5 M12.5 10.5 L17.5 10.5 M12.5 14 L16 14",
        "heart": "M12 20 C6 15.5 3.5 12.5 3.5 9 A4.3 4.3 0 0 1 12 7.3 A4.3 4.3 0 0 1 20.5 9 C20.5 12.5 18 15.5 12 20 Z",
        "coin": "M12 3.5 A8.5 8.5 0 1 0 12 20.5 A8.5 8.5 0 1 0 12 3.5 Z M12 7.5 L12 16.5 M14.5 9.5 C14 8.5 13 8 12 8 C10.5 8 9.5 8.8 9.5 10 C9.5 12.8 14.5 11.2 14.5 14 C14.5 15.2 13.5 16 12 16 C10.8 16 9.8 15.5 9.3 14.5",
        "devices": "M3 6 L16 6 L16 15 L3 15 Z M1.5 18 L17.5 18 M18.5 9 L22 9 L22 19 L18.5 19 Z",
        "gear": "M12 9 A3 3 0 1 0 12 15 A3 3 0 1 0 12 9 Z M12 2.5 L12 5 M12 19 L12 21.5 M2.5 12 L5 12 M19 12 L21.5 12 M5.3 5.3 L7.1 7.1 M16.9 16.9 L18.7 18.7 M5.3 18.7 L7.1 16.9 M16.9 7.1 L18.7 5.3 M12 5 A7 7 0 1 0 12 19 A7 7 0 1 0 12 5 Z",
        "help": "M12 3.5 A8.5 8.5 0 1 0 12 20.5 A8.5 8.5 0 1 0 12 3.5 Z M9.5 9.5 A2.5 2.5 0 1 1 13 11.8 C12.3 12.2 12 12.8 12 13.6 M12 16.5 L12 16.6",
        "library": "M4 4 L7.5 4 L7.5 20 L4 20 Z M9.5 4 L13 4 L13 20 L9.5 20 Z M14.5 5.2 L17.9 4.3 L21.5 19.2 L18.1 20.1 Z",
        "info": "M12 3.5 A8.5 8.5 0 1 0 12 20.5 A8.5 8.5 0 1 0 12 3.5 Z M12 11 L12 16.5 M12 7.8 L12 7.9",
        "goto": "M4 12 L15 12 M11 8 L15 12 L11 16 M19.5 4.5 L19.5 19.5",
        "history": "M12 4 A8 8 0 1 1 4.6 9 M4 4.5 L4.6 9 L9 8.4 M12 8 L12 12 L15 14",
        "filter": "M3.5 5 L20.5 5 L14 12.5 L14 19 L10 20.5 L10 12.5 Z",
        "bookmark": "M6.5 3.5 L17.5 3.5 L17.5 20.5 L12 16 L6.5 20.5 Z",
        "swap-vert": "M8 20 L8 4 M4 8 L8 4 L12 8 M16 4 L16 20 M12 16 L16 20 L20 16",
        "person-remove": "M10 4 A4 4 0 1 0 10 12 A4 4 0 1 0 10 4 Z M2.5 20.5 C2.5 16.5 6 14.8 10 14.8 C12 14.8 13.8 15.2 15 16 M16.5 11 L21.5 11",
        "wallet": "M4 7 L18 7 L18 4.5 L6 4.5 A2 2 0 0 0 4 6.5 L4 18 A2 2 0 0 0 6 20 L20 20 L20 9 L4 9 M15.5 13.5 A1 1 0 1 0 15.5 15.5 A1 1 0 1 0 15.5 13.5 Z",
        "clock": "M12 3.5 A8.5 8.5 0 1 0 12 20.5 A8.5 8.5 0 1 0 12 3.5 Z M12 7.5 L12 12 L15 14",
        "check-circle": "M12 3.5 A8.5 8.5 0 1 0 12 20.5 A8.5 8.5 0 1 0 12 3.5 Z M8 12.2 L10.8 15 L16 9.5",
        "x-circle": "M12 3.5 A8.5 8.5 0 1 0 12 20.5 A8.5 8.5 0 1 0 12 3.5 Z M9 9 L15 15 M15 9 L9 15",
        "copy": "M9 9 L20 9 L20 20 L9 20 Z M15 9 L15 4 L4 4 L4 15 L9 15",
        "calendar": "M4 6 L20 6 L20 20 L4 20 Z M4 10 L20 10 M8 3.5 L8 7.5 M16 3.5 L16 7.5",
        "book": "M5 4 L17 4 A2 2 0 0 1 19 6 L19 20 L7 20 A2 2 0 0 1 5 18 Z M5 18 A2 2 0 0 1 7 16 L19 16",
        "qr": "M4 4 L10 4 L10 10 L4 10 Z M14 4 L20 4 L20 10 L14 10 Z M4 14 L10 14 L10 20 L4 20 Z M14 14 L16 14 L16 16 L14 16 Z M18 18 L20 18 L20 20 L18 20 Z M14 19 L15.5 19 M19 14 L19 15.5"
    })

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
            PathSvg { path: root.paths[root.name] ?? "" }
        }
    }
}
