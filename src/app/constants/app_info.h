/*
 * Gives QML this build's version code and name as constant singleton properties, both read from
 * the Windows entry, the only one there is.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>
#include <optional>

#include "constants/app_config.h"

namespace halora {

// This build's own version. Only the desktop entry exists.
class AppInfo : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(int versionCode READ versionCode CONSTANT)
    Q_PROPERTY(QString versionName READ versionName CONSTANT)
public:
    struct Entry {
        std::optional<int> versionCode;
        QString versionName;
    };

    using QObject::QObject;

    // The code is fixed at 1, and the name is read from the build config as Latin-1.
    static Entry windows() { return {1, QString::fromLatin1(AppConfig::versionName)}; }
    static Entry current() { return windows(); }

    // An entry without a code reads as 0.
    int versionCode() const { return current().versionCode.value_or(0); }
    QString versionName() const { return current().versionName; }
};

}  // namespace halora
