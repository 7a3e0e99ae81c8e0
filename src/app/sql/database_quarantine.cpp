/*
 * Moves a database file and its SQLite companion files to a new name beside them, picking the
 * first name that none of the four files uses yet.
 */
#include "sql/database_quarantine.h"

#include <QFile>
#include <stdexcept>

namespace halora {

namespace {

bool anyExists(const QString &path) {
    if (QFile::exists(path))
        return true;
    for (const QString &suffix : DatabaseQuarantine::companionSuffixes())
        if (QFile::exists(path + suffix))
            return true;
    return false;
}

}  // namespace

const QStringList &DatabaseQuarantine::companionSuffixes() {
    static const QStringList suffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                         QStringLiteral("-shm")};
    return suffixes;
}

QString DatabaseQuarantine::moveAside(const QString &path, const QDateTime &when) {
    const QString stem =
        path + QStringLiteral(".damaged-") + when.toString(QStringLiteral("yyyyMMdd-HHmmss"));
    QString target = stem;
    // A name is free only when the main file and every companion are free under it: first the
    // stem, then stem-2, stem-3, and so on.
    for (int n = 2; anyExists(target); ++n)
        target = stem + QLatin1Char('-') + QString::number(n);
    // The companions first: a stale journal left beside a fresh file would be replayed into it.
    for (const QString &suffix : companionSuffixes()) {
        const QString companion = path + suffix;
        if (QFile::exists(companion) && !QFile::rename(companion, target + suffix) &&
            !QFile::remove(companion))
            throw std::runtime_error("cannot move " + companion.toStdString() + " aside");
    }
    // A missing main file is not an error; the chosen name is still returned.
    if (QFile::exists(path) && !QFile::rename(path, target))
        throw std::runtime_error("cannot move " + path.toStdString() + " aside");
    return target;
}

}  // namespace halora
