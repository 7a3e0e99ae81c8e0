/*
 * Serves a shelf of BookTile rows to QML through three roles. Tiles are set as a whole via
 * replaceRows, which leaves an equal list alone because BookTile compares by value. Unknown roles
 * and invalid indexes yield an empty QVariant.
 */
#include "presentation/shared/book_tile_model.h"

namespace halora {

QVariant BookTileModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const BookTile &tile = m_tiles.at(index.row());
    switch (role) {
        case SampulRole:
            return tile.sampul;
        case JudulRole:
            return tile.judul;
        case HoldingIdRole:
            return tile.holdingId;
        default:
            return {};
    }
}

QHash<int, QByteArray> BookTileModel::roleNames() const {
    return {{SampulRole, "sampul"}, {JudulRole, "judul"}, {HoldingIdRole, "holdingId"}};
}

}  // namespace halora
