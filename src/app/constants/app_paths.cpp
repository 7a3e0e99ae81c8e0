/*
 * Keeps the absolute data folder for the whole process, and maps asset names under its assets
 * folder to paths and file URLs for QML.
 */
#include "constants/app_paths.h"

#include <QDir>
#include <QQmlEngine>

namespace halora {

namespace {
QString s_dataDir;
}

void AppAssets::setDataDir(const QString &dataDir) {
    s_dataDir = QDir(dataDir).absolutePath();
}

QString AppAssets::dataDir() {
    return s_dataDir;
}

QString AppAssets::path(const QString &relative) {
    QString name = relative;
    // A leading "assets/" (7 characters) is dropped, so "assets/logo/a.png" and "logo/a.png" name
    // the same file.
    if (name.startsWith(QLatin1String("assets/")))
        name = name.mid(7);
    return s_dataDir + QStringLiteral("/assets/") + name;
}

AppAssets *AppAssets::create(QQmlEngine *, QJSEngine *) {
    return new AppAssets;
}

QUrl AppAssets::url(const QString &relative) const {
    return QUrl::fromLocalFile(path(relative));
}

}  // namespace halora
