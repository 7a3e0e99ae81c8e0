#pragma once

#include <QAtomicInt>
#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace halora {

// The network of the screens' pictures (covers, campus logos, banners, profile photos): every
// address and every redirect keeps to the HTTPS rule, no credentials are sent, and what arrives
// is kept in a disk cache, so a picture is not fetched again at every start (until it is
// `freshSeconds` old, unless the server says otherwise). QML asks for one manager per thread,
// each with a cache folder of its own.
class ImageNetworkFactory : public QQmlNetworkAccessManagerFactory {
public:
    // `cacheDirectory` holds the caches; empty keeps them in memory only.
    explicit ImageNetworkFactory(QString cacheDirectory);

    QNetworkAccessManager *create(QObject *parent) override;

    static constexpr qint64 cacheBytes = 64 * 1024 * 1024;
    static constexpr int freshSeconds = 24 * 60 * 60;

private:
    QString m_cacheDirectory;
    QAtomicInt m_made;
};

}  // namespace halora
