#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <optional>

#include "api/records/feature_records.h"

namespace halora {

// How a history card's status pill is coloured.
enum class NadaStatus { Primary, Warning, Danger, Secondary };

// One card of a history list, whatever kind of transaction it shows.
struct RiwayatEntry {
    QString judul;
    QString penulis;
    QString sampulId;
    // The date the range filter looks at (lending or rental date); none passes every range.
    std::optional<QDateTime> tanggal;
    QString status;  // the service's status, for the printed-book filter
    QString statusLabel;
    NadaStatus nada = NadaStatus::Primary;
    QString detail;  // "Kembali: 17/05/2025", or the rental's price
    bool detailTerlambat = false;
    bool operator==(const RiwayatEntry &) const = default;
};

// "17/05/2025", in local time.
QString formatTanggalKartu(const QDateTime &dateTime);

// The pill of a digital loan (by its due date) or rental (by its end): ended, due within three
// whole days, or running.
QPair<QString, NadaStatus> statusDigital(const std::optional<QDateTime> &akhir,
                                         const QDateTime &now);
// The pill of a printed-book loan: late, due within three days, on loan, or returned.
QPair<QString, NadaStatus> statusFisik(const TransaksiFisikItem &item, const QDateTime &now);

RiwayatEntry entryOf(const ModelPinjam &pinjam, const QDateTime &now);
RiwayatEntry entryOf(const ModelSewa &sewa, const QDateTime &now);
RiwayatEntry entryOf(const TransaksiFisikItem &item, const QDateTime &now);

// What the filters let through, in the list's order: the search in title or author (ignoring
// case), the exact status when one is chosen, and the range from the start of `dari` to the end
// of `sampai` (either may be missing).
struct RiwayatFilter {
    QString search;
    QString status;
    QDate dari;
    QDate sampai;
    bool isEmpty() const {
        return search.isEmpty() && status.isEmpty() && dari.isNull() && sampai.isNull();
    }
};
QList<RiwayatEntry> filterRiwayat(const QList<RiwayatEntry> &entries, const RiwayatFilter &filter);

}  // namespace halora
