import QtQuick
import Halora

// The page's zoom: smaller, the zoom in percent of the fitted size (choosing it goes back to
// the fitted size) and larger, in steps of 25 %.
Row {
    id: root

    required property PdfView viewer
    property ReadColors colors: ReadColors {}
    readonly property int percent: Math.round(root.viewer.zoom * 100)

    ToolIcon {
        objectName: "tombolPerkecil"
        enabled: root.viewer.zoom > 1
        opacity: enabled ? 1 : 0.4
        glyph: "M5 12 L19 12"
        tip: "Perkecil"
        ink: root.colors.text
        accent: root.colors.primary
        onActivated: root.viewer.zoom = root.viewer.zoom - 0.25
    }
    ToolIcon {
        objectName: "persenPerbesaran"
        width: 60
        label: root.percent + "%"
        tip: "Perbesaran " + root.percent + "%, kembali ke ukuran pas"
        ink: root.colors.text
        accent: root.colors.primary
        onActivated: root.viewer.zoom = 1
    }
    ToolIcon {
        objectName: "tombolPerbesar"
        enabled: root.viewer.zoom < 3
        opacity: enabled ? 1 : 0.4
        glyph: "M5 12 L19 12 M12 5 L12 19"
        tip: "Perbesar"
        ink: root.colors.text
        accent: root.colors.primary
        onActivated: root.viewer.zoom = root.viewer.zoom + 0.25
    }
}
