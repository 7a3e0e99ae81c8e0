#include "api/api_client.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QNetworkReply>
#include <QUrlQuery>

#include "api/api_interceptor.h"
#include "api/shared_preferences_manager.h"

namespace halora {

namespace {

// Ends a reply early when its cancel token fires.
class Canceller : public QObject {
public:
    Canceller(QNetworkReply *reply, CancelToken *token) {
        if (token)
            connect(token, &CancelToken::cancelled, reply, &QNetworkReply::abort);
    }
};

}  // namespace

APIClient::APIClient(QString baseUrl, SharedPreferencesManager &preferences, QObject *parent)
    : QObject(parent)
    , m_baseUrl(std::move(baseUrl))
    , m_interceptor(std::make_unique<APIInterceptor>(*this, preferences))
    , m_preferences(preferences) {
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
    m_network.setTransferTimeout(timeLimitMs);
}

APIClient::~APIClient() = default;

QUrl APIClient::urlFor(const QString &path, const QList<QPair<QString, QString>> &query) const {
    const bool complete =
        path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
    QUrl url(complete ? path : m_baseUrl + path);
    if (!query.isEmpty()) {
        QUrlQuery urlQuery(url);
        for (const auto &[name, value] : query)
            urlQuery.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(name)),
                                  QString::fromLatin1(QUrl::toPercentEncoding(value)));
        url.setQuery(urlQuery);
    }
    return url;
}

QCoro::Task<APIRawReply> APIClient::send(APIRequest request) {
    QNetworkRequest networkRequest(urlFor(request.path, request.query));
    networkRequest.setTransferTimeout(timeLimitMs);
    networkRequest.setRawHeader("Authorization", co_await m_interceptor->authorization());
    networkRequest.setRawHeader("Accept", "application/json");
    if (!request.contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    if (request.cancel && request.cancel->isCancelled())
        co_return APIRawReply{};

    QNetworkReply *reply =
        m_network.sendCustomRequest(networkRequest, request.method, request.body);
    Canceller canceller(reply, request.cancel);
    co_await qCoro(reply).waitForFinished();
    APIRawReply raw;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    raw.replied = status.isValid();
    raw.statusCode = status.toInt();
    raw.body = reply->readAll();
    reply->deleteLater();
    co_return raw;
}

QCoro::Task<APIRawReply> APIClient::execute(APIRequest request) {
    APIRawReply reply = co_await send(request);
    if (reply.replied && reply.statusCode == 401)
        reply = co_await m_interceptor->handleUnauthorized(std::move(request), std::move(reply));
    co_return reply;
}

QCoro::Task<StreamResponse> APIClient::openStream(StreamProgress progress, QString path) {
    QNetworkRequest networkRequest(urlFor(path, {}));
    networkRequest.setRawHeader("Authorization", co_await m_interceptor->authorization());
    co_return co_await openReplyStream(m_network, std::move(networkRequest), std::move(progress));
}

}  // namespace halora
