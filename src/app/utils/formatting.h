#pragma once

#include <QDateTime>
#include <QString>

namespace halora {

// "1 Januari 2025": the day without a leading zero, the month's Indonesian name and the year,
// in local time.
QString formatTanggal(const QDateTime &dateTime);
// Whether the date-time's own year, month and day (not converted to local time) are today's.
bool isToday(const QDateTime &dateTime, const QDate &today = QDate::currentDate());
// The initials of a category name: "-" for a blank name, the first character of one word, the
// first characters of the first two words; user-perceived characters, upper case.
QString inisial(const QString &name);
// The price beside the coin: the number for a positive whole number, otherwise "Gratis".
QString teksHarga(const QString &price);
// Opens the address in the platform's browser or mail program.
bool launchUrl(const QString &text);
// Whether the whole text is an e-mail address as the recovery form accepts it.
bool isEmail(const QString &text);

}  // namespace halora
