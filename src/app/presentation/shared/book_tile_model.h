#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include "presentation/shared/row_list_model.h"

namespace halora {

// One cover on a shelf, with its title, opening the book's screen.
struct BookTile {
    QString sampul;     // the cover's asset id
    QString judul;      // the book's title, or "-"
    QString holdingId;  // the catalogue entry the book screen opens with; empty opens nothing

    bool operator==(const BookTile &) const = default;
};

// A shelf of covers for QML: roles "sampul", "judul" and "holdingId".
class BookTileModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { SampulRole = Qt::UserRole + 1, JudulRole, HoldingIdRole };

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
