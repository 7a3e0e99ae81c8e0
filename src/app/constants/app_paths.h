#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <QString>
#include <QUrl>

namespace halora {

// Where the application's bundled files are: the "assets" folder inside the data folder.
class AppAssets : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;

    static void setDataDir(const QString &dataDir);
    static QString dataDir();
    static QString path(const QString &relative);
    static AppAssets *create(QQmlEngine *, QJSEngine *);

    // A URL QML can load, for a path such as "logo/halora-logo.png" or "assets/logo/...".
    Q_INVOKABLE QUrl url(const QString &relative) const;
};

}  // namespace halora
