import QtQuick
import Halora

// "/read-collection": a book of the member's collection in the reader. `asset` is the member's
// book, `type` "sample" limits it to its sample pages, `bukuId` names the catalogue book that
// reading reports and the review are about.
ReadPage {
    id: page
    objectName: "readCollectionPage"

    required property string asset
    property string type
    property string bukuId

    bookId: asset
    sample: type === "sample"

    function makeController(): ReadController {
        return App.screens.readCollection(page, page.asset, page.type, page.bukuId)
    }
}
