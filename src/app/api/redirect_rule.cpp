/*
 * Keeps redirects of authenticated requests in bounds. isAllowedUrl tests the scheme and loopback
 * host, and isSameOrigin compares scheme, host and effective port. RedirectRule applies both to
 * each redirect of one reply.
 */
#include "api/redirect_rule.h"

#include <QHostAddress>
#include <QNetworkReply>

#include "core/log_categories.h"

namespace halora {

bool isAllowedUrl(const QUrl &url) {
    if (!url.isValid())
        return false;
    if (url.scheme() == QLatin1String("https"))
        return true;
    if (url.scheme() != QLatin1String("http"))
        return false;
    const QString host = url.host();
    if (host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) == 0)
        return true;
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

bool isSameOrigin(const QUrl &first, const QUrl &second) {
    const auto defaultPort = [](const QUrl &url) {
        // Fills in an omitted port, so an https address without one matches the same host given
        // port 443.
        return url.port(url.scheme() == QLatin1String("https") ? 443 : 80);
    };
    return first.scheme().compare(second.scheme(), Qt::CaseInsensitive) == 0 &&
           first.host().compare(second.host(), Qt::CaseInsensitive) == 0 &&
           defaultPort(first) == defaultPort(second);
}

RedirectRule::RedirectRule(QNetworkReply *reply) : QObject(reply), m_origin(reply->url()) {
    connect(reply, &QNetworkReply::redirected, this, [this, reply](const QUrl &location) {
        // Relative locations resolve against the reply's current address, while the origin check
        // still compares with the first address.
        const QUrl target = reply->url().resolved(location);
        if (isAllowedUrl(target) && isSameOrigin(m_origin, target)) {
            emit reply->redirectAllowed();
            return;
        }
        if (isAllowedUrl(target))
            m_crossOriginTarget = target;
        // Only the host is logged: the address may carry a signed query.
        qCInfo(lcApi, "A redirect to %s was not followed with the member's credentials",
               qPrintable(target.host()));
        reply->abort();
    });
}

}  // namespace halora
