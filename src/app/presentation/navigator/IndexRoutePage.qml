import QtQuick
import Halora

// "/index": the home tab as a route of its own.
AppPage {
    objectName: "indexRoutePage"

    IndexPage {
        anchors.fill: parent
    }
}
