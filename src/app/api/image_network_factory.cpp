#include "api/image_network_factory.h"

#include <QDateTime>
#include <QDir>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>

#include "api/redirect_rule.h"

namespace halora {

namespace {

// Refuses, before anything is sent, an address outside the HTTPS rule, and follows only
// redirects that keep to it. A picture needs no credentials: none are ever added here.
class ImageNetworkAccessManager : public QNetworkAccessManager {
public:
    using QNetworkAccessManager::QNetworkAccessManager;

protected:
    QNetworkReply *createRequest(Operation operation, const QNetworkRequest &request,
                                 QIODevice *outgoingData) override {
        QNetworkRequest checked(request);
        const bool network = request.url().scheme().startsWith(QLatin1String("http"));
        if (network && !isAllowedUrl(request.url()))
            // A scheme no manager speaks: the reply fails at once and nothing leaves the machine.
            checked.setUrl(QUrl(QStringLiteral("halora-refused:")));
        checked.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                             QNetworkRequest::UserVerifiedRedirectPolicy);
        // Qt Quick asks for pipelining on every picture. A server or proxy that does not answer
        // pipelined requests in order (the substitute service drops them) makes Qt hand one
        // picture's bytes to another request, which the cache then keeps under that address:
        // covers under the wrong books. One request at a time on each connection.
        checked.setAttribute(QNetworkRequest::HttpPipeliningAllowedAttribute, false);
        // A fresh copy comes from the disk; a stale one is asked for again (PictureCache).
        checked.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferNetwork);
        QNetworkReply *reply =
            QNetworkAccessManager::createRequest(operation, checked, outgoingData);
        if (network) {
            connect(reply, &QNetworkReply::redirected, reply, [reply](const QUrl &location) {
                if (isAllowedUrl(reply->url().resolved(location)))
                    emit reply->redirectAllowed();
                else
                    reply->abort();
            });
        }
        return reply;
    }
};

// A picture the server gave no lifetime is fresh for a day: the same address may show a new
// picture later (a replaced cover, another service on the same address), and a kept copy must
// not hide it for ever. The server's own Cache-Control or Expires still wins.
class PictureCache : public QNetworkDiskCache {
public:
    using QNetworkDiskCache::QNetworkDiskCache;

    QIODevice *prepare(const QNetworkCacheMetaData &metaData) override {
        return QNetworkDiskCache::prepare(withLifetime(metaData));
    }
    void updateMetaData(const QNetworkCacheMetaData &metaData) override {
        QNetworkDiskCache::updateMetaData(withLifetime(metaData));
    }

private:
    static QNetworkCacheMetaData withLifetime(QNetworkCacheMetaData metaData) {
        if (!metaData.expirationDate().isValid())
            metaData.setExpirationDate(
                QDateTime::currentDateTimeUtc().addSecs(ImageNetworkFactory::freshSeconds));
        return metaData;
    }
};

}  // namespace

ImageNetworkFactory::ImageNetworkFactory(QString cacheDirectory)
    : m_cacheDirectory(std::move(cacheDirectory)) {
    if (m_cacheDirectory.isEmpty())
        return;
    // The caches of earlier versions, filled while pipelined replies could be mixed up, may keep
    // one picture under another's address, and were never checked again: they go.
    const QDir folder(m_cacheDirectory);
    for (const QString &old :
         folder.entryList({QStringLiteral("images-*")}, QDir::Dirs | QDir::NoDotAndDotDot))
        QDir(folder.filePath(old)).removeRecursively();
}

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent) {
    auto *network = new ImageNetworkAccessManager(parent);
    if (!m_cacheDirectory.isEmpty()) {
        // The same folder for the same manager from one start to the next (QML makes them in
        // the same order), and never one folder for two caches.
        auto *cache = new PictureCache(network);
        cache->setCacheDirectory(m_cacheDirectory + QStringLiteral("/pictures-") +
                                 QString::number(m_made.fetchAndAddOrdered(1)));
        cache->setMaximumCacheSize(cacheBytes);
        network->setCache(cache);
    }
    return network;
}

}  // namespace halora
