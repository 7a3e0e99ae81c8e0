/*
 * Flattens one holding into the map a QML book card reads, with "-" standing in for a missing
 * title, author or ready count. The price is in whole tokens: a hargaSewa of 1550 gives "15",
 * because integer division drops the fraction. A holding without a book gives price "0", an empty
 * cover and promo false.
 */
#include "presentation/shared/book_card_data.h"

namespace halora {

QVariantMap bookCardData(const BukuPerpustakaan &entry) {
    const std::optional<Buku> buku = entry.buku();
    const auto orDash = [](const QString &text) {
        return text.isEmpty() ? QStringLiteral("-") : text;
    };
    const std::optional<qint64> siap = entry.jumlahSiapPinjam();
    const qint64 hargaSewa = buku ? buku->hargaSewa().value_or(0) : 0;
    return {{QStringLiteral("id"), entry.id()},
            {QStringLiteral("judul"), orDash(buku ? buku->judul() : QString())},
            {QStringLiteral("penulis"), orDash(buku ? buku->penulis() : QString())},
            {QStringLiteral("sampul"), buku ? buku->assetSampulId() : QString()},
            {QStringLiteral("harga"), QString::number(hargaSewa / 100)},
            {QStringLiteral("siap"), siap ? QString::number(*siap) : QStringLiteral("-")},
            {QStringLiteral("promo"), buku && buku->promo().has_value()},
            {QStringLiteral("entry"), entry.toVariantMap()}};
}

}  // namespace halora
