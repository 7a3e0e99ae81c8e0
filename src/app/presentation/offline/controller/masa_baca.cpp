/*
 * Turns the stored end of a book's reading period into an "ended" flag and two display texts. None
 * of the functions reads the clock: each compares against the `now` its caller passes, so one
 * moment can be used for a whole list. Both the comparison and the shown day and year use the
 * device's local calendar.
 */
#include "presentation/offline/controller/masa_baca.h"

#include <array>

namespace halora::masa_baca {

namespace {

// Builds the short day-and-month label from the 12-entry month table; month() is 1-based, so month
// 3 picks bulan[2], "Mar". The year is added only when it differs from the year of `now`.
QString tanggalPendek(const QDateTime &when, const QDateTime &now) {
    static const std::array<const char *, 12> bulan{"Jan", "Feb", "Mar", "Apr", "Mei", "Jun",
                                                    "Jul", "Agu", "Sep", "Okt", "Nov", "Des"};
    // Taken in local time, so an end that falls shortly after midnight UTC shows the device's own
    // day.
    const QDate date = when.toLocalTime().date();
    QString text =
        QStringLiteral("%1 %2").arg(date.day()).arg(QLatin1String(bulan[date.month() - 1]));
    if (date.year() != now.toLocalTime().date().year())
        text += QStringLiteral(" %1").arg(date.year());
    return text;
}

}  // namespace

bool berakhir(const QDateTime &expired, const QDateTime &now) {
    return expired.isValid() && expired <= now;
}

QString keterangan(const QDateTime &expired, const QDateTime &now) {
    if (!expired.isValid())
        return {};
    if (berakhir(expired, now))
        return QStringLiteral("Masa baca berakhir ") + tanggalPendek(expired, now);
    return QStringLiteral("Dapat dibaca hingga ") + tanggalPendek(expired, now);
}

QString sisaHariIni(const QDateTime &expired, const QDateTime &now) {
    // The text is empty when there is no valid end, when the period has already ended, or when it
    // ends on another local day than `now`.
    if (!expired.isValid() || berakhir(expired, now) ||
        expired.toLocalTime().date() != now.toLocalTime().date())
        return {};
    // Whole minutes are kept and any part-minute is dropped. For example, now 10:00 and end 15:30
    // gives 19800 s, which is 330 minutes, so 330 / 60 = 5 and 330 % 60 = 30, giving "5j 30m".
    const qint64 minutes = now.secsTo(expired) / 60;
    return QStringLiteral("%1j %2m").arg(minutes / 60).arg(minutes % 60);
}

}  // namespace halora::masa_baca
