/*
 * Turns a loan or rental end time into the texts the member reads: a short countdown for shelves
 * and the full end date and time, both in local time. The tipe text, matched without regard to
 * case, picks the wording, and the private date formatter supplies the short month names.
 */
#include "presentation/shared/sisa_waktu.h"

#include <array>

namespace halora::sisa_waktu {

namespace {

QString tanggal(const QDate &date, bool withYear) {
    // Indexed by month minus one, so a valid date's month from 1 to 12 maps onto the twelve
    // entries.
    static const std::array<const char *, 12> bulan{"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                                    "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    QString text =
        QStringLiteral("%1 %2").arg(date.day()).arg(QLatin1String(bulan[date.month() - 1]));
    if (withYear)
        text += QStringLiteral(" %1").arg(date.year());
    return text;
}

bool isSewa(const QString &tipe) {
    return tipe.compare(QLatin1String("sewa"), Qt::CaseInsensitive) == 0;
}

}  // namespace

QString jenis(const QString &tipe) {
    if (isSewa(tipe))
        return QStringLiteral("Sewa");
    if (tipe.compare(QLatin1String("pinjam"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("Pinjam");
    return {};
}

Keterangan sisa(const QDateTime &ends, const QDateTime &now, const QString &tipe) {
    if (!ends.isValid())
        return {};
    // An end exactly at now already counts as ended.
    if (ends <= now)
        return {QStringLiteral("Berakhir"), false, true};
    // Counted in calendar days: a loan ending at 08.00 tomorrow ends "besok" even when less
    // than a day is left.
    const QDate endDate = ends.toLocalTime().date();
    const QDate today = now.toLocalTime().date();
    // Calendar days between the two local dates; 3 gives "Berakhir 3 hari lagi" with the warning
    // flag, and 4 falls through to the date text.
    const qint64 days = today.daysTo(endDate);
    if (days == 0)
        return {QStringLiteral("Berakhir hari ini"), true, false};
    if (days == 1)
        return {QStringLiteral("Berakhir besok"), true, false};
    if (days <= 3)
        return {QStringLiteral("Berakhir %1 hari lagi").arg(days), true, false};
    const QString prefix = isSewa(tipe) ? QStringLiteral("Hingga ") : QStringLiteral("Kembali ");
    // The year is added only when the end falls in a different year from today.
    return {prefix + tanggal(endDate, endDate.year() != today.year()), false, false};
}

QString hingga(const QDateTime &ends, const QString &tipe) {
    if (!ends.isValid())
        return {};
    const QDateTime local = ends.toLocalTime();
    // The month is shown by its short name and the time as hours and minutes with a dot, such as
    // 14.30.
    return (isSewa(tipe) ? QStringLiteral("Disewa hingga ") : QStringLiteral("Dipinjam hingga ")) +
           tanggal(local.date(), true) + QStringLiteral(", ") +
           local.time().toString(QStringLiteral("HH.mm"));
}

}  // namespace halora::sisa_waktu
