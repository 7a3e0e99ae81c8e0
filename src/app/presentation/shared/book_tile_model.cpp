#include "presentation/shared/book_tile_model.h"

namespace halora {

QVariant BookTileModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const BookTile &tile = m_tiles.at(index.row());
    switch (role) {
        case SampulRole:
            return tile.sampul;
        case LokalRole:
            return tile.lokal;
        case RouteRole:
            return tile.route;
        case ArgumentsRole:
            return tile.arguments;
        default:
            return {};
    }
}

QHash<int, QByteArray> BookTileModel::roleNames() const {
    return {{SampulRole, "sampul"},
            {LokalRole, "lokal"},
            {RouteRole, "route"},
            {ArgumentsRole, "arguments"}};
}

}  // namespace halora
