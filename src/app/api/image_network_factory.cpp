#include "api/image_network_factory.h"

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
        checked.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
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

}  // namespace

ImageNetworkFactory::ImageNetworkFactory(QString cacheDirectory)
    : m_cacheDirectory(std::move(cacheDirectory)) {}

QNetworkAccessManager *ImageNetworkFactory::create(QObject *parent) {
    auto *network = new ImageNetworkAccessManager(parent);
    if (!m_cacheDirectory.isEmpty()) {
        // The same folder for the same manager from one start to the next (QML makes them in
        // the same order), and never one folder for two caches.
        auto *cache = new QNetworkDiskCache(network);
        cache->setCacheDirectory(m_cacheDirectory + QStringLiteral("/images-") +
                                 QString::number(m_made.fetchAndAddOrdered(1)));
        cache->setMaximumCacheSize(cacheBytes);
        network->setCache(cache);
    }
    return network;
}

}  // namespace halora
