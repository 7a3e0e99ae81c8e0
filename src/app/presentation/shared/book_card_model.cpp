/*
 * Turns catalogue holdings into BookCard rows and serves them to QML by role. Each book's reading
 * progress is kept separately, in a hash keyed by book id. setEntries replaces the list and marks
 * it loaded, appendEntries adds a page at the end, and clear empties it and marks it not loaded.
 * setProgress may arrive before or after the cards, and a change refreshes only the two progress
 * roles. sortByPrice reorders rows in place under a model reset.
 */
#include "presentation/shared/book_card_model.h"

#include <algorithm>

namespace halora {

BookCard BookCard::from(const BukuPerpustakaan &entry) {
    const std::optional<Buku> buku = entry.buku();
    const auto orDash = [](const QString &text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    const std::optional<qint64> siap = entry.jumlahSiapPinjam();
    const qint64 hargaSewa = buku ? buku->hargaSewa().value_or(0) : 0;
    BookCard card;
    card.judul = orDash(buku ? buku->judul() : QString());
    card.penulis = orDash(buku ? buku->penulis() : QString());
    card.sampul = buku ? buku->assetSampulId() : QString();
    // "hargaSewa" comes in hundredths of a token: 1500 is a 15-token book. A part of a token is
    // not shown.
    card.harga = QString::number(hargaSewa / 100);
    card.siap = siap ? QString::number(*siap) : QStringLiteral("-");
    card.promo = buku && buku->promo().has_value();
    card.hargaSewa = hargaSewa;
    card.tahun = buku ? buku->tahunTerbit() : QString();
    card.sinopsis = buku ? buku->sinopsis() : QString();
    card.holdingId = entry.id();
    // Progress is looked up by this id, so the nested book's id is preferred, falling back to the
    // holding's own book id when it is empty.
    card.bukuId = buku && !buku->id().isEmpty() ? buku->id() : entry.bukuId();
    card.record = entry;
    return card;
}

QVariant BookCardModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const BookCard &card = m_cards.at(index.row());
    switch (role) {
        case JudulRole:
            return card.judul;
        case PenulisRole:
            return card.penulis;
        case SampulRole:
            return card.sampul;
        case HargaRole:
            return card.harga;
        case SiapRole:
            return card.siap;
        case PromoRole:
            return card.promo;
        case HoldingIdRole:
            return card.holdingId;
        case TahunRole:
            return card.tahun;
        case SinopsisRole:
            return card.sinopsis;
        case HalamanRole:
            // A book with no stored progress yields a default ReadingProgress, whose halaman is
            // empty.
            return m_progress.value(card.bukuId).halaman;
        case KemajuanRole: {
            const auto found = m_progress.constFind(card.bukuId);
            // A missing entry and an empty book id both give -1, so progress stored under an empty
            // key never attaches to cards without a book id.
            return found == m_progress.cend() || card.bukuId.isEmpty() ? -1.0 : found->kemajuan;
        }
        default:
            return {};
    }
}

QHash<int, QByteArray> BookCardModel::roleNames() const {
    return {{JudulRole, "judul"},     {PenulisRole, "penulis"},   {SampulRole, "sampul"},
            {HargaRole, "harga"},     {SiapRole, "siap"},         {PromoRole, "promo"},
            {TahunRole, "tahun"},     {SinopsisRole, "sinopsis"}, {HoldingIdRole, "holdingId"},
            {HalamanRole, "halaman"}, {KemajuanRole, "kemajuan"}};
}

void BookCardModel::setProgress(QHash<QString, ReadingProgress> byBukuId) {
    if (byBukuId == m_progress)
        return;
    m_progress = std::move(byBukuId);
    // With no cards, index(0) and index(-1) would not form a valid range, so nothing is signalled.
    if (!m_cards.isEmpty())
        emit dataChanged(index(0), index(int(m_cards.size()) - 1), {HalamanRole, KemajuanRole});
}

void BookCardModel::setLoaded(bool loaded) {
    if (m_loaded == loaded)
        return;
    m_loaded = loaded;
    emit loadedChanged();
}

void BookCardModel::setEntries(const QList<BukuPerpustakaan> &entries) {
    QList<BookCard> cards;
    cards.reserve(entries.size());
    for (const BukuPerpustakaan &entry : entries)
        cards.append(BookCard::from(entry));
    // BookCard declares no ==, so replaceRows always resets here, even when the entries did not
    // change.
    replaceRows(m_cards, std::move(cards));
    // An empty answer still counts as loaded, so screens stop showing placeholders.
    setLoaded(true);
}

void BookCardModel::appendEntries(const QList<BukuPerpustakaan> &entries) {
    if (entries.isEmpty())
        return;
    const int first = int(m_cards.size());
    // The inserted range runs from first to first+n-1; for example, 10 cards plus 5 entries
    // inserts rows 10 to 14.
    beginInsertRows({}, first, first + int(entries.size()) - 1);
    for (const BukuPerpustakaan &entry : entries)
        m_cards.append(BookCard::from(entry));
    endInsertRows();
    // count is notified here directly, since rows are inserted without replaceRows.
    emit countChanged();
}

void BookCardModel::sortByPrice(bool descending) {
    // A reset is used because many rows may change place at once; the count is unchanged, so
    // countChanged is not sent.
    beginResetModel();
    std::stable_sort(m_cards.begin(), m_cards.end(),
                     [descending](const BookCard &a, const BookCard &b) {
                         return descending ? a.hargaSewa > b.hargaSewa : a.hargaSewa < b.hargaSewa;
                     });
    endResetModel();
}

void BookCardModel::clear() {
    replaceRows(m_cards, QList<BookCard>());
    setLoaded(false);
}

}  // namespace halora
