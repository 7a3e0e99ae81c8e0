/*
 * Sends every service call and turns its reply into a raw status and body, and fetches files and
 * streams for the screens. Each request gets its Authorization header from the interceptor, goes
 * out through the one `m_network` manager, and has its redirects judged by a RedirectRule on the
 * reply. `execute` hands a 401 to the interceptor, which may renew the tokens and call `execute`
 * again. `download` and `openStream` run their own loop instead: they follow a redirect to another
 * origin by hand, without the token, and repeat after a renewal. A QPointer is checked after every
 * wait, since the client may be destroyed while a coroutine is suspended.
 */
#include "api/api_client.h"

#include <QCoroNetworkReply>
#include <QCoroSignal>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QUrlQuery>

#include "api/api_interceptor.h"
#include "api/api_path.h"
#include "api/redirect_rule.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

namespace {

// Ends a reply early when its cancel token fires.
class Canceller : public QObject {
public:
    // With a null token nothing is connected, so the call can only end by finishing or timing out.
    Canceller(QNetworkReply *reply, CancelToken *token) {
        if (token)
            connect(token, &CancelToken::cancelled, reply, &QNetworkReply::abort);
    }
};

// A file name inside a quoted header parameter: quotes, backslashes and line breaks would end the
// parameter or the header early.
QByteArray quotedFileName(const QString &name) {
    // The result goes between double quotes in a Content-Disposition parameter.
    QByteArray quoted = name.toUtf8();
    // Backslashes are escaped first so the backslashes added for quotes are not doubled; for
    // example a"b\c becomes a\"b\\c, and a CR or LF becomes a space.
    quoted.replace('\\', "\\\\").replace('"', "\\\"").replace('\r', ' ').replace('\n', ' ');
    return quoted;
}

// Hops to another origin that a download follows without the token.
constexpr int maxRedirects = 5;

}  // namespace

// Builds the whole form in memory, reading each file completely. Any file that cannot be opened or
// read yields nothing, never a partial form. An empty list gives only the closing delimiter.
std::optional<MultipartBody> multipartBody(const QList<MultipartFile> &files) {
    // A random 64-bit number in base 36 makes it unlikely that the boundary appears inside a
    // file's content.
    const QByteArray boundary =
        "halora-" + QByteArray::number(QRandomGenerator::global()->generate64(), 36);
    QByteArray body;
    for (const MultipartFile &file : files) {
        QFile source(file.filePath);
        if (!source.open(QIODevice::ReadOnly))
            return std::nullopt;
        const QByteArray content = source.readAll();
        if (source.error() != QFileDevice::NoError)
            return std::nullopt;
        // Each part is a delimiter line, the headers, a blank line, then the raw content followed
        // by CRLF.
        body += "--" + boundary + "\r\n";
        body += "Content-Disposition: form-data; name=\"" + quotedFileName(file.field) +
                "\"; filename=\"" + quotedFileName(QFileInfo(file.filePath).fileName()) + "\"\r\n";
        body += "Content-Type: " + file.contentType + "\r\n\r\n";
        body += content + "\r\n";
    }
    // The delimiter with a trailing "--" closes the form.
    body += "--" + boundary + "--\r\n";
    return MultipartBody{body, "multipart/form-data; boundary=" + boundary};
}

APIClient::APIClient(QString baseUrl, SharedPreferencesManager &preferences, QObject *parent)
    : QObject(parent)
    , m_baseUrl(std::move(baseUrl))
    , m_interceptor(std::make_unique<APIInterceptor>(*this, preferences))
    , m_preferences(preferences) {
    while (m_baseUrl.endsWith(QLatin1Char('/')))
        m_baseUrl.chop(1);
    // The default for every request; `send` and `download` also set it on each request.
    m_network.setTransferTimeout(timeLimitMs);
    // Every redirect is decided by a RedirectRule on its reply: the member's token stays with
    // the service's origin, and every hop keeps to the HTTPS rule.
    m_network.setRedirectPolicy(QNetworkRequest::UserVerifiedRedirectPolicy);
}

APIClient::~APIClient() = default;

// A path that is already an absolute http or https URL is used as given, which is how redirect
// targets and file links pass through. Any other path is appended to the base URL.
QUrl APIClient::urlFor(const QString &path, const QList<QPair<QString, QString>> &query) const {
    const bool complete =
        path.startsWith(QLatin1String("http://")) || path.startsWith(QLatin1String("https://"));
    QUrl url(complete ? path : m_baseUrl + path);
    if (!query.isEmpty()) {
        // Starts from any query already in the path, so items from `query` are added after it.
        // Names and values are percent-encoded first.
        QUrlQuery urlQuery(url);
        for (const auto &[name, value] : query)
            urlQuery.addQueryItem(QString::fromLatin1(QUrl::toPercentEncoding(name)),
                                  QString::fromLatin1(QUrl::toPercentEncoding(value)));
        url.setQuery(urlQuery);
    }
    return url;
}

// Examples: "42" becomes "[42]", one number, so true. "{}" becomes "[{}]", an object, so false. An
// empty body becomes "[]" with no element, so false, and "1,2" gives two elements, so false.
bool isJsonScalar(const QByteArray &body) {
    // QJsonDocument reads only objects and arrays at the top: in an array, a scalar is one
    // element.
    const QJsonDocument wrapped = QJsonDocument::fromJson("[" + body + "]");
    return wrapped.isArray() && wrapped.array().size() == 1 && !wrapped.array().at(0).isObject() &&
           !wrapped.array().at(0).isArray();
}

bool APIClient::isAllowedUrl(const QUrl &url) {
    return halora::isAllowedUrl(url);
}

Task<APIRawReply> APIClient::send(APIRequest request) {
    // The client may be gone when a wait ends (the application closing): then nothing is sent.
    QPointer<APIClient> self(this);
    QNetworkRequest networkRequest(urlFor(request.path, request.query));
    // A refused URL returns a reply with `replied` false, which `handle` reports as a connection
    // error without sending anything.
    if (!isAllowedUrl(networkRequest.url()))
        co_return APIRawReply{};
    networkRequest.setTransferTimeout(timeLimitMs);
    // This wait can throw SessionStoreError from the interceptor when a signed-in member's keyring
    // cannot be read; `send` does not catch it.
    const QByteArray authorization = co_await m_interceptor->authorization();
    if (!self)
        co_return APIRawReply{};
    networkRequest.setRawHeader("Authorization", authorization);
    networkRequest.setRawHeader("Accept", "application/json");
    if (!request.contentType.isEmpty())
        networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, request.contentType);
    // Checked after the authorization wait, because the token may have fired during it.
    if (request.cancel && request.cancel->isCancelled())
        co_return APIRawReply{};

    QNetworkReply *reply =
        m_network.sendCustomRequest(networkRequest, request.method, request.body);
    new RedirectRule(reply);
    // Lives until the reply finishes, so `cancel()` aborts the reply while it is in flight.
    Canceller canceller(reply, request.cancel);
    co_await qCoro(reply).waitForFinished();
    if (!self)
        co_return APIRawReply{};
    APIRawReply raw;
    raw.authorization = authorization;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    // A reply cut off on the way (closed connection, time limit, cancellation) is no reply, even
    // when its status line arrived.
    const bool transportFailed = reply->error() > QNetworkReply::NoError &&
                                 reply->error() < QNetworkReply::ContentAccessDenied;
    raw.statusCode = status.toInt();
    raw.body = reply->readAll();
    const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
    // With Content-Encoding the body read is decoded and its size differs from the declared
    // length, so the check is skipped. A declared length of 1000 with 600 bytes read means no
    // reply.
    const bool shortBody = declared.isValid() && !reply->hasRawHeader("Content-Encoding") &&
                           declared.toLongLong() != raw.body.size();
    raw.replied = status.isValid() && !transportFailed && !shortBody;
    reply->deleteLater();
    co_return raw;
}

// A 401 goes to the interceptor only when a reply actually arrived. The interceptor may call
// `execute` again with `retry` set, which bounds the renewal to one repeat.
Task<APIRawReply> APIClient::execute(APIRequest request) {
    QPointer<APIClient> self(this);
    APIRawReply reply = co_await send(request);
    if (!self)
        co_return APIRawReply{};
    if (reply.replied && reply.statusCode == 401)
        reply = co_await m_interceptor->handleUnauthorized(std::move(request), std::move(reply));
    co_return reply;
}

Task<APIResponse<NoData>> APIClient::download(APIParam<NoData> param, QString targetPath) {
    APIResponse<NoData> response;
    // Checked on the encoded path, so an encoded dot segment is refused as well.
    if (APIPath::hasDotSegment(QUrl(param.path).path(QUrl::FullyEncoded))) {
        response.error =
            APIError{std::nullopt, QJsonObject{{QStringLiteral("message"), permintaanTidakValid}}};
        co_return response;
    }
    if (!isAllowedUrl(urlFor(param.path, param.queryParameters))) {
        response.error = APIError{ResponseStatus::connectionError, {}};
        co_return response;
    }
    // QSaveFile writes to a temporary file, and only `commit` puts it at `targetPath`, so a failed
    // download leaves any earlier file there as it was.
    QSaveFile target(targetPath);
    if (!target.open(QIODevice::WriteOnly)) {
        response.error =
            APIError{std::nullopt, QJsonObject{{QStringLiteral("message"), target.errorString()}}};
        co_return response;
    }
    QPointer<APIClient> self(this);
    // Captures by reference, so it discards whatever was written so far and returns the current
    // response with a connection error.
    const auto noReply = [&target, &response] {
        target.cancelWriting();
        response.error = APIError{ResponseStatus::connectionError, {}};
        return response;
    };
    QByteArray body;
    if (param.data)
        body = param.data->toJson();
    // Stays fixed while `source` follows redirects; it decides which hop is the service's origin.
    const QUrl serviceUrl = urlFor(param.path, param.queryParameters);
    QUrl source = serviceUrl;
    int hops = 0;
    // A 401 renews the session like any other call and the download starts once more.
    for (bool isRetry = false;; isRetry = true) {
        QNetworkRequest networkRequest(source);
        networkRequest.setTransferTimeout(timeLimitMs);
        // The token goes to the service's origin only; a file it sends elsewhere is fetched
        // without it.
        const bool toService = isSameOrigin(source, serviceUrl);
        // (Not a conditional expression: GCC 12 miscompiles co_await inside one.)
        QByteArray authorization;
        if (toService)
            authorization = co_await m_interceptor->authorization();
        if (!self)
            co_return noReply();
        if (toService)
            networkRequest.setRawHeader("Authorization", authorization);
        if (param.data)
            networkRequest.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = m_network.sendCustomRequest(networkRequest, "GET", body);
        const RedirectRule *redirects = new RedirectRule(reply);
        // Written as it arrives, so a large file never sits whole in memory.
        qint64 received = 0;
        // Only a 2xx body is written to the file. Any other body stays in the reply for the error
        // read further down, so after a 401 and a repeat the file is still empty.
        QObject::connect(reply, &QNetworkReply::readyRead, reply, [reply, &target, &received] {
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (status < 200 || status >= 300)
                return;
            const QByteArray block = reply->readAll();
            received += block.size();
            target.write(block);
        });
        co_await qCoro(reply).waitForFinished();
        if (!self)
            co_return noReply();
        // A redirect to another origin that the RedirectRule left to the caller. It is fetched by
        // the next pass without the token. After `maxRedirects` hops the reply is treated like any
        // other.
        const std::optional<QUrl> elsewhere = redirects->crossOriginTarget();
        if (elsewhere && hops < maxRedirects) {
            reply->deleteLater();
            ++hops;
            source = *elsewhere;
            continue;
        }
        const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
        const bool ok = reply->error() == QNetworkReply::NoError;
        const QByteArray rest = reply->readAll();
        const QVariant declared = reply->header(QNetworkRequest::ContentLengthHeader);
        const bool encoded = reply->hasRawHeader("Content-Encoding");
        reply->deleteLater();
        if (!status.isValid())
            co_return noReply();
        response.statusCode = status.toInt();
        // A 401 from another origin carries no token of ours and is reported as it is. A
        // TransportError from `recover` leaves `recovery` empty, which means no reply.
        if (*response.statusCode == 401 && toService) {
            std::optional<APIInterceptor::Recovery> recovery;
            try {
                recovery = co_await m_interceptor->recover(authorization, isRetry);
            } catch (const TransportError &) {
            }
            if (!self || !recovery)
                co_return noReply();
            // On GiveUp the 401 falls through to the error branch below.
            if (*recovery == APIInterceptor::Recovery::Repeat)
                continue;
        }
        // The partial file is dropped. The error holds the body as a JSON object, or as text when
        // it is not one.
        if (!ok || *response.statusCode < 200 || *response.statusCode >= 300) {
            target.cancelWriting();
            const QJsonDocument document = QJsonDocument::fromJson(rest);
            response.error =
                APIError{std::nullopt, document.isObject() ? QJsonValue(document.object())
                                                           : QJsonValue(QString::fromUtf8(rest))};
            co_return response;
        }
        // The bytes that arrived after the last readyRead; `received` must include them before it
        // is compared with the declared length.
        target.write(rest);
        received += rest.size();
        // A body shorter than announced was cut off on the way, whatever the transport
        // reported.
        if (declared.isValid() && !encoded && declared.toLongLong() != received)
            co_return noReply();
        // A failed rename or write is reported with the file's error text, while the status code
        // is kept.
        if (!target.commit())
            response.error = APIError{
                std::nullopt, QJsonObject{{QStringLiteral("message"), target.errorString()}}};
        co_return response;
    }
}

// Follows the same path as `download`: refuse dot segments and disallowed URLs, send the token
// only to the service's origin, follow cross-origin hops by hand, and renew on a 401.
Task<StreamResponse> APIClient::openStream(StreamProgress progress, QString path) {
    QPointer<APIClient> self(this);
    if (APIPath::hasDotSegment(QUrl(path).path(QUrl::FullyEncoded)))
        co_return StreamResponse::failed(permintaanTidakValid);
    if (!isAllowedUrl(urlFor(path, {})))
        co_return StreamResponse::failed(
            QStringLiteral("plain HTTP is only allowed to this machine"));
    const QUrl serviceUrl = urlFor(path, {});
    QUrl source = serviceUrl;
    int hops = 0;
    // A 401 renews the session like any other call and the stream is opened once more.
    for (bool isRetry = false;; isRetry = true) {
        QNetworkRequest networkRequest(source);
        // The token goes to the service's origin only (see download()).
        const bool toService = isSameOrigin(source, serviceUrl);
        // (Not a conditional expression: GCC 12 miscompiles co_await inside one.)
        QByteArray authorization;
        if (toService)
            authorization = co_await m_interceptor->authorization();
        if (!self)
            co_return StreamResponse::failed(QStringLiteral("closed"));
        if (toService)
            networkRequest.setRawHeader("Authorization", authorization);
        StreamResponse response =
            co_await openReplyStream(m_network, std::move(networkRequest), progress);
        if (!self)
            co_return StreamResponse::failed(QStringLiteral("closed"));
        // After `maxRedirects` hops the last response is returned as it is.
        if (response.crossOriginTarget && hops < maxRedirects) {
            ++hops;
            source = *response.crossOriginTarget;
            continue;
        }
        // Any status other than 401, and a 401 from another origin, is returned to the caller.
        if (response.statusCode != 401 || !toService)
            co_return response;
        std::optional<APIInterceptor::Recovery> recovery;
        try {
            recovery = co_await m_interceptor->recover(authorization, isRetry);
        } catch (const TransportError &) {
        }
        if (!self)
            co_return StreamResponse::failed(QStringLiteral("closed"));
        if (!recovery)
            co_return StreamResponse::failed(QStringLiteral("the session could not be renewed"));
        // GiveUp hands back the 401 response itself; Repeat opens the stream again with the
        // renewed token.
        if (*recovery == APIInterceptor::Recovery::GiveUp)
            co_return response;
    }
}

}  // namespace halora
