import QtQuick
import Halora

// "/offline-read": a book stored on the device, read without the service. It sends no reports,
// offers no review and leaves screen captures alone.
ReadPage {
    id: page
    objectName: "offlineReadPage"

    function makeController(): ReadController {
        return App.screens.offlineRead(page, page.bookId)
    }
}
