/*
 * Builds the history cards for digital loans, rentals and physical loans, each with a status label
 * and tone worked out against a given `now`, and filters built cards by text, status and date
 * range. The three entryOf overloads share the day count and the rule that a missing title or
 * author shows "-", which filterRiwayat undoes before searching.
 */
#include "presentation/transaksi/controller/riwayat.h"

#include <QStringList>

namespace halora {

namespace {

// A due date this many whole days away or fewer makes a card "Jatuh Tempo".
constexpr qint64 hariJatuhTempo = 3;

// Whole days from now to `when`, the fraction dropped toward zero.
qint64 sisaHari(const QDateTime &now, const QDateTime &when) {
    // Integer division drops the fraction toward zero: 3 days 23 hours gives 3, and anything under
    // a day either way gives 0.
    return now.msecsTo(when) / (24 * 3600 * 1000);
}

QString orDash(const QString &text) {
    return text.isEmpty() ? QStringLiteral("-") : text;
}

}  // namespace

QString formatTanggalKartu(const QDateTime &dateTime) {
    return dateTime.toLocalTime().toString(QStringLiteral("dd/MM/yyyy"));
}

QPair<QString, NadaStatus> statusDigital(const std::optional<QDateTime> &akhir,
                                         const QDateTime &now) {
    // Past the end reads "Berakhir"; no end date always reads "Aktif". An end 3.5 days ahead gives
    // 3 days, so "Jatuh Tempo"; 4 days ahead gives "Aktif".
    if (akhir && now > *akhir)
        return {QStringLiteral("Berakhir"), NadaStatus::Secondary};
    if (!akhir || sisaHari(now, *akhir) > hariJatuhTempo)
        return {QStringLiteral("Aktif"), NadaStatus::Primary};
    return {QStringLiteral("Jatuh Tempo"), NadaStatus::Warning};
}

QPair<QString, NadaStatus> statusFisik(const TransaksiFisikItem &item, const QDateTime &now) {
    const bool dipinjam = item.status() == QLatin1String("DIPINJAM");
    const std::optional<QDateTime> kembali = item.tanggalKembali();
    // Only status "DIPINJAM" can be late, due or on loan; any other status reads "Dikembalikan",
    // whatever its dates.
    if (dipinjam && kembali && now > *kembali)
        return {QStringLiteral("Terlambat"), NadaStatus::Danger};
    if (dipinjam && kembali) {
        const qint64 hari = sisaHari(now, *kembali);
        // A return 3 days and 23 hours away counts as 3 days and is already due.
        if (hari >= 0 && hari <= hariJatuhTempo)
            return {QStringLiteral("Jatuh Tempo"), NadaStatus::Warning};
    }
    if (dipinjam)
        return {QStringLiteral("Dipinjam"), NadaStatus::Primary};
    return {QStringLiteral("Dikembalikan"), NadaStatus::Secondary};
}

RiwayatEntry entryOf(const ModelPinjam &pinjam, const QDateTime &now) {
    const std::optional<BukuPerpustakaan> holding = pinjam.bukuPerpust();
    const std::optional<Buku> buku = holding ? holding->buku() : std::nullopt;
    // A digital loan's state is judged from its return date, which also gives the card's "Kembali"
    // line.
    const auto [label, nada] = statusDigital(pinjam.tanggalKembali(), now);
    RiwayatEntry entry;
    entry.judul = orDash(buku ? buku->judul() : QString());
    entry.penulis = orDash(buku ? buku->penulis() : QString());
    entry.sampulId = buku ? buku->assetSampulId() : QString();
    entry.tanggal = pinjam.tanggalPinjam();
    entry.statusLabel = label;
    entry.nada = nada;
    if (const std::optional<QDateTime> kembali = pinjam.tanggalKembali())
        entry.detail = QStringLiteral("Kembali: ") + formatTanggalKartu(*kembali);
    return entry;
}

RiwayatEntry entryOf(const ModelSewa &sewa, const QDateTime &now) {
    const std::optional<BukuAnggota> buku = sewa.bukuAnggota();
    const auto [label, nada] = statusDigital(sewa.tanggalHabisSewa(), now);
    RiwayatEntry entry;
    entry.judul = orDash(buku ? buku->judul() : QString());
    entry.penulis = orDash(buku ? buku->penulis() : QString());
    entry.sampulId = buku ? buku->assetSampulId() : QString();
    entry.tanggal = sewa.tanggalSewa();
    entry.statusLabel = label;
    entry.nada = nada;
    // The tokens paid (a rental's "hargaSewa" is whole tokens) and the day the rental ends.
    QStringList detail;
    // Each part is added only when the service gave it; with neither the detail is empty.
    if (const std::optional<qint64> harga = sewa.hargaSewa())
        detail.append(QString::number(*harga) + QStringLiteral(" token"));
    if (const std::optional<QDateTime> habis = sewa.tanggalHabisSewa())
        detail.append(QStringLiteral("Berakhir: ") + formatTanggalKartu(*habis));
    // Both parts read like "12 token · Berakhir: " followed by the card date.
    entry.detail = detail.join(QStringLiteral(" · "));
    return entry;
}

RiwayatEntry entryOf(const TransaksiFisikItem &item, const QDateTime &now) {
    const std::optional<BukuFisikItem> buku = item.bukuFisik();
    const std::optional<AssetRef> sampul = buku ? buku->assetSampul() : std::nullopt;
    const auto [label, nada] = statusFisik(item, now);
    RiwayatEntry entry;
    entry.judul = orDash(buku ? buku->judul() : QString());
    entry.penulis = orDash(buku ? buku->penulis() : QString());
    entry.sampulId = sampul ? sampul->id() : QString();
    entry.tanggal = item.tanggalPinjam();
    // Only physical loans set `status`, so a non-empty status filter keeps only their cards.
    entry.status = item.status();
    entry.statusLabel = label;
    entry.nada = nada;
    if (const std::optional<QDateTime> kembali = item.tanggalKembali()) {
        entry.detail = QStringLiteral("Kembali: ") + formatTanggalKartu(*kembali);
        // Marked late only while still on loan and past the return date; a returned book is never
        // late.
        entry.detailTerlambat = item.status() == QLatin1String("DIPINJAM") && now > *kembali;
    }
    return entry;
}

QList<RiwayatEntry> filterRiwayat(const QList<RiwayatEntry> &entries, const RiwayatFilter &filter) {
    const QString search = filter.search.toLower();
    // `dari` counts from the start of its day and `sampai` to the end of its day, both inclusive;
    // a null date leaves that side open.
    const QDateTime dari = filter.dari.isNull() ? QDateTime() : filter.dari.startOfDay();
    const QDateTime sampai = filter.sampai.isNull() ? QDateTime() : filter.sampai.endOfDay();
    QList<RiwayatEntry> shown;
    for (const RiwayatEntry &entry : entries) {
        // The card shows "-" for a missing title; the search looks at what the service sent.
        const QString judul = entry.judul == QLatin1String("-") ? QString() : entry.judul;
        const QString penulis = entry.penulis == QLatin1String("-") ? QString() : entry.penulis;
        // Case-insensitive through toLower; a card is kept when either the title or the author
        // contains the text.
        if (!search.isEmpty() && !judul.toLower().contains(search) &&
            !penulis.toLower().contains(search))
            continue;
        if (!filter.status.isEmpty() && entry.status != filter.status)
            continue;
        // A card without a date passes the date range whatever its bounds.
        if (entry.tanggal) {
            const QDateTime local = entry.tanggal->toLocalTime();
            if (dari.isValid() && local < dari)
                continue;
            if (sampai.isValid() && local > sampai)
                continue;
        }
        shown.append(entry);
    }
    return shown;
}

}  // namespace halora
