/*
 * Lists the campus categories for the sheet and the category screen. Each row gives the id, the
 * name ("-" when empty), a cover and a color taken from the name. `loaded` turns true on the first
 * `setKategori`, even an empty one, so the view can tell an empty list from one not yet fetched.
 */
#include "presentation/catalogue/controller/kategori_model.h"

#include "theme/color_rules.h"

namespace halora {

QString KategoriModel::sampulOf(const KatalogBukuPerpustakaan &kategori) {
    const std::optional<Icon> icon = kategori.icon();
    // An icon with a non-empty id takes precedence over the category's own cover id.
    if (icon && !icon->id().isEmpty())
        return icon->id();
    return kategori.sampulId();
}

QVariant KategoriModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const KatalogBukuPerpustakaan &kategori = m_kategori.at(index.row());
    switch (role) {
        case KategoriIdRole:
            return kategori.id();
        case NamaRole:
            return kategori.nama().isEmpty() ? QStringLiteral("-") : kategori.nama();
        case SampulRole:
            return sampulOf(kategori);
        case WarnaRole:
            return KategoriWarna::dari(kategori.nama());
        default:
            return {};
    }
}

QHash<int, QByteArray> KategoriModel::roleNames() const {
    return {{KategoriIdRole, "kategoriId"},
            {NamaRole, "nama"},
            {SampulRole, "sampul"},
            {WarnaRole, "warna"}};
}

void KategoriModel::setKategori(QList<KatalogBukuPerpustakaan> kategori) {
    replaceRows(m_kategori, std::move(kategori));
    // Only the first call emits `loadedChanged`; later calls just replace the rows.
    if (!m_loaded) {
        m_loaded = true;
        emit loadedChanged();
    }
}

std::optional<KatalogBukuPerpustakaan> KategoriModel::at(int row) const {
    // A negative or past-the-end row gives none, which `changeCategory` treats as choosing no
    // category.
    if (row < 0 || row >= m_kategori.size())
        return std::nullopt;
    return m_kategori.at(row);
}

}  // namespace halora
