#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include "api/records/shared_records.h"
#include "presentation/shared/row_list_model.h"

namespace halora {

// Campus categories for QML: roles "kategoriId", "nama" (or "-"), "sampul" (the asset shown on
// its tile: its icon, else its cover, else empty) and "warna" (its colour); the category screen
// opens with the id and the name. `loaded` stays false until the first answer.
class KategoriModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
public:
    enum Role { KategoriIdRole = Qt::UserRole + 1, NamaRole, SampulRole, WarnaRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_kategori.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool loaded() const { return m_loaded; }
    void setKategori(QList<KatalogBukuPerpustakaan> kategori);
    const QList<KatalogBukuPerpustakaan> &kategori() const { return m_kategori; }
    // The category at `row`, or none.
    std::optional<KatalogBukuPerpustakaan> at(int row) const;

    static QString sampulOf(const KatalogBukuPerpustakaan &kategori);

signals:
    void loadedChanged();

private:
    QList<KatalogBukuPerpustakaan> m_kategori;
    bool m_loaded = false;
};

}  // namespace halora
