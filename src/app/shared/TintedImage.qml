import QtQuick
import Halora

// A single-colour asset picture (drawn in black) shown in any colour.
Image {
    property string asset
    property color tint: Theme.primary

    source: asset.length > 0 ? "image://tinted/" + encodeURIComponent(tint.toString()) + "/" + asset : ""
    sourceSize.width: Math.max(1, width * 2)
    sourceSize.height: Math.max(1, height * 2)
    fillMode: Image.PreserveAspectFit
    smooth: true
}
