#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include <QVariantMap>
#include "presentation/shared/row_list_model.h"

namespace halora {

// One cover on a shelf and where a tap on it goes.
struct BookTile {
    QString sampul;  // the cover's asset id
    QString lokal;   // a cover kept on the device (file URL), or empty
    QString route;   // empty when the tile opens nothing
    QVariantMap arguments;
};

// A shelf of covers for QML: roles "sampul", "lokal", "route" and "arguments".
class BookTileModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { SampulRole = Qt::UserRole + 1, LokalRole, RouteRole, ArgumentsRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_tiles.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setTiles(QList<BookTile> tiles) { replaceRows(m_tiles, std::move(tiles)); }
    const QList<BookTile> &tiles() const { return m_tiles; }

private:
    QList<BookTile> m_tiles;
};

}  // namespace halora
