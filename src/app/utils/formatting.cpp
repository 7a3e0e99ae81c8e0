/*
 * Text helpers for the screens: dates, initials, price labels, opening addresses and checking
 * e-mail addresses, each a free function whose only shared state is its cached regular
 * expressions.
 */
#include "utils/formatting.h"

#include <QDesktopServices>
#include <QRegularExpression>
#include <QTextBoundaryFinder>
#include <QUrl>

namespace halora {

namespace {

// Indexed by month minus one: month 1 reads entry 0.
const char *const bulan[] = {"Januari", "Februari", "Maret",     "April",   "Mei",      "Juni",
                             "Juli",    "Agustus",  "September", "Oktober", "November", "Desember"};

// The first user-perceived character: a letter with its combining marks, a whole emoji.
QString firstGrapheme(const QString &word) {
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, word);
    // The boundary after the first grapheme; when it is -1 or 0 the whole word is kept.
    const qsizetype end = finder.toNextBoundary();
    return word.left(end > 0 ? end : word.size());
}

}  // namespace

QString formatTanggal(const QDateTime &dateTime) {
    const QDate date = dateTime.toLocalTime().date();
    // An invalid date has month 0: no month name to index.
    if (!date.isValid())
        return QStringLiteral("-");
    return QStringLiteral("%1 %2 %3")
        .arg(date.day())
        .arg(QLatin1String(bulan[date.month() - 1]))
        .arg(date.year());
}

bool isToday(const QDateTime &dateTime, const QDate &today) {
    return dateTime.date() == today;
}

QString inisial(const QString &name) {
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const QStringList words = name.trimmed().split(spaces, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return QStringLiteral("-");
    // SkipEmptyParts leaves no empty word, so each has a first grapheme; "ilmu komputer terapan"
    // gives "IK".
    QString initials = firstGrapheme(words[0]).toUpper();
    if (words.size() > 1)
        initials += firstGrapheme(words[1]).toUpper();
    return initials;
}

QString teksHarga(const QString &price) {
    bool whole = false;
    // Text that is not a whole number or overflows sets whole to false, as "12.5" does; "007"
    // prints "7", while "0" and "-5" print "Gratis".
    const qlonglong value = price.trimmed().toLongLong(&whole);
    return whole && value > 0 ? QString::number(value) : QStringLiteral("Gratis");
}

bool launchUrl(const QString &text) {
    const QUrl url(text, QUrl::StrictMode);
    // The checks run in order, so a malformed or scheme-less text such as "example.org" returns
    // false without asking the desktop to open anything.
    return url.isValid() && !url.scheme().isEmpty() && QDesktopServices::openUrl(url);
}

bool isEmail(const QString &text) {
    static const QRegularExpression pattern(QStringLiteral(
        R"(^(?:[^<>()\[\]\\.,;:\s@"]+(?:\.[^<>()\[\]\\.,;:\s@"]+)*|".+")@)"
        R"((?:\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\]|(?:[a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,})$)"));
    return pattern.match(text).hasMatch();
}

}  // namespace halora
