import QtQuick
import Halora

// Opens the full-screen banner viewer (a fresh one each time) at a banner.
Item {
    id: launcher

    function show(ids, index) {
        const popup = viewer.createObject(launcher, { bannerIds: ids, startIndex: index }) as LargeBanner
        popup.open()
    }

    Component {
        id: viewer
        LargeBanner {
            onClosed: destroy()
        }
    }
}
