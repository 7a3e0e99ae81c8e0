#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>

#include "api/records/feature_records.h"
#include "presentation/shared/reading_progress.h"
#include "presentation/shared/row_list_model.h"

namespace halora {

// What a book card or a cover on a shelf shows of one catalogue entry (holding), read once from
// the service's record.
struct BookCard {
    QString judul;
    QString penulis;
    QString sampul;  // the cover's asset id
    QString harga;   // the rental price in whole tokens
    QString siap;    // free copies ready to lend, or "-"
    bool promo = false;
    QString tahun;            // the publication year, or empty
    QString sinopsis;         // or empty
    qint64 hargaSewa = 0;     // the price as the service gives it, for ordering
    QString holdingId;        // the entry's id, which the book screen and the wishlist take
    QString bukuId;           // the book's id, which the reading rows on the device are keyed by
    BukuPerpustakaan record;  // what the card was read from, for C++ callers only

    static BookCard from(const BukuPerpustakaan &entry);
};

// A list of book cards for QML: roles "judul", "penulis", "sampul", "harga", "siap", "promo",
// "tahun", "sinopsis", "holdingId", and the member's reading of the book, "halaman" (empty when
// the device has no reading of it) and "kemajuan" (0 to 1, or -1). `loaded` stays false until
// the first answer, so screens show placeholders.
class BookCardModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
    Q_PROPERTY(bool loaded READ loaded NOTIFY loadedChanged)
public:
    enum Role {
        JudulRole = Qt::UserRole + 1,
        PenulisRole,
        SampulRole,
        HargaRole,
        SiapRole,
        PromoRole,
        TahunRole,
        SinopsisRole,
        HoldingIdRole,
        HalamanRole,
        KemajuanRole
    };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_cards.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    bool loaded() const { return m_loaded; }
    const QList<BookCard> &cards() const { return m_cards; }
    // The id the book screen opens the card at `row` with; empty when there is none.
    Q_INVOKABLE QString holdingIdAt(int row) const {
        return row >= 0 && row < m_cards.size() ? m_cards.at(row).holdingId : QString();
    }

    // The whole list, now loaded.
    void setEntries(const QList<BukuPerpustakaan> &entries);
    // More entries at the end (the next page).
    void appendEntries(const QList<BukuPerpustakaan> &entries);
    // Back to "not loaded yet", empty.
    void clear();
    // The member's reading of the books shown, by book id; the others show none.
    void setProgress(QHash<QString, ReadingProgress> byBukuId);
    // Orders the rows by rental price, dearest first when `descending`; ties keep their order.
    void sortByPrice(bool descending);

signals:
    void loadedChanged();

private:
    void setLoaded(bool loaded);

    QList<BookCard> m_cards;
    QHash<QString, ReadingProgress> m_progress;
    bool m_loaded = false;
};

}  // namespace halora
