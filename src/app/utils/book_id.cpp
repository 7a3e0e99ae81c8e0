#include "utils/book_id.h"

#include <QStringList>

namespace halora {

namespace {

// Whether Windows takes a file name for a device ("CON", "nul.txt", "COM1.tar.gz"): the part
// before the first dot, without trailing spaces, in any case.
bool isDeviceName(const QString &name) {
    QString stem = name.section(QLatin1Char('.'), 0, 0);
    while (stem.endsWith(QLatin1Char(' ')))
        stem.chop(1);
    stem = stem.toUpper();
    static const QStringList devices = {QStringLiteral("CON"),    QStringLiteral("PRN"),
                                        QStringLiteral("AUX"),    QStringLiteral("NUL"),
                                        QStringLiteral("CONIN$"), QStringLiteral("CONOUT$")};
    if (devices.contains(stem))
        return true;
    // COM0 to COM9 and LPT0 to LPT9, also with a superscript one, two or three.
    static const QString ports = QStringLiteral("0123456789\u00b9\u00b2\u00b3");
    return stem.size() == 4 &&
           (stem.startsWith(QLatin1String("COM")) || stem.startsWith(QLatin1String("LPT"))) &&
           ports.contains(stem.at(3));
}

}  // namespace

bool isValidBookId(const QString &bookId) {
    // Windows drops a trailing dot or space from a name, which also covers "." and "..".
    if (bookId.isEmpty() || bookId.endsWith(QLatin1Char('.')) || bookId.endsWith(QLatin1Char(' ')))
        return false;
    static const QString forbidden = QStringLiteral("/\\:*?<>|\"");
    for (const QChar c : bookId) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f || forbidden.contains(c))
            return false;
    }
    return !isDeviceName(bookId);
}

}  // namespace halora
