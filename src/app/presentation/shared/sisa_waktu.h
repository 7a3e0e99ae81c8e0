#pragma once

#include <QDateTime>
#include <QString>

// What the member is told of the end of a loan or rental: how long is left at a glance on a
// shelf, and the end in full on the book's screen. Dates are shown in local time.
namespace halora::sisa_waktu {

struct Keterangan {
    // "Kembali 31 Des", "Berakhir 3 hari lagi", "Berakhir besok", "Berakhir"; empty without an
    // end.
    QString teks;
    // Three calendar days or fewer are left: drawn in the warning colour.
    bool hampirBerakhir = false;
    bool berakhir = false;

    bool operator==(const Keterangan &) const = default;
};

// The kind of the member's right as the screens name it: "Pinjam" or "Sewa" (the service's
// "tipe" in any case), empty for anything else.
QString jenis(const QString &tipe);

// A rental's far end reads "Hingga 31 Des", a loan's "Kembali 31 Des".
Keterangan sisa(const QDateTime &ends, const QDateTime &now, const QString &tipe);

// "Dipinjam hingga 31 Des 2025, 14.30" or "Disewa hingga …"; empty without an end.
QString hingga(const QDateTime &ends, const QString &tipe);

}  // namespace halora::sisa_waktu
