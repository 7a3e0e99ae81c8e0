#pragma once

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <memory>
#include "core/app_error.h"
#include "core/task.h"

#include "api/api_path.h"
#include "api/api_response.h"
#include "api/stream_response.h"

namespace halora {

class APIInterceptor;
class SharedPreferencesManager;

// Cancels the call it was handed to; the call then ends with a connection error.
class CancelToken : public QObject {
    Q_OBJECT
public:
    void cancel() {
        m_cancelled = true;
        emit cancelled();
    }
    bool isCancelled() const { return m_cancelled; }
signals:
    void cancelled();

private:
    bool m_cancelled = false;
};

// One HTTP request as it travels through the interceptor.
struct APIRequest {
    QByteArray method;
    QString path;
    QByteArray body;
    QByteArray contentType;
    QList<QPair<QString, QString>> query;
    // A repeated call after a renewal; never sent to the service.
    bool retry = false;
    QPointer<CancelToken> cancel;
};

// What came back: a status and body, or no reply at all.
struct APIRawReply {
    bool replied = false;
    int statusCode = 0;
    QByteArray body;
    // The "Authorization" header the call was sent with, so that a 401 can tell whether the
    // tokens were renewed since.
    QByteArray authorization;
};

// The one place every service call goes through: base URL, time limits, the authorization
// interceptor, and the turning of every outcome into an APIResponse. No verb throws for HTTP or
// transport failures.
class APIClient : public QObject {
    Q_OBJECT
public:
    static constexpr int timeLimitMs = 30000;

    APIClient(QString baseUrl, SharedPreferencesManager &preferences, QObject *parent = nullptr);
    ~APIClient() override;

    APIInterceptor &interceptor() { return *m_interceptor; }
    QString baseUrl() const { return m_baseUrl; }

    template <class T>
    Task<APIResponse<T>> get(APIParam<T> param, CancelToken *cancel = nullptr) {
        return call<T>("GET", std::move(param), cancel);
    }
    template <class T>
    Task<APIResponse<T>> post(APIParam<T> param, CancelToken *cancel = nullptr) {
        return call<T>("POST", std::move(param), cancel);
    }
    template <class T>
    Task<APIResponse<T>> patch(APIParam<T> param) {
        return call<T>("PATCH", std::move(param), nullptr);
    }
    template <class T>
    Task<APIResponse<T>> remove(APIParam<T> param, CancelToken *cancel = nullptr) {
        return call<T>("DELETE", std::move(param), cancel);
    }

    // GETs `param.path` into `targetPath`: the file appears complete or not at all. The response
    // carries only the status code.
    Task<APIResponse<NoData>> download(APIParam<NoData> param, QString targetPath);

    // GETs `path` and hands the reply over as a stream of blocks (not through the handlers).
    Task<StreamResponse> openStream(StreamProgress progress, QString path);

    // Sends one request without the interceptor's renewal (the interceptor uses it).
    Task<APIRawReply> send(APIRequest request);
    // Sends one request through the interceptor. Throws TransportError only for a failed
    // renewal, which the verbs turn into a connection error.
    Task<APIRawReply> execute(APIRequest request);

    QUrl urlFor(const QString &path, const QList<QPair<QString, QString>> &query) const;
    // Whether a call may go to `url`: HTTPS anywhere, plain HTTP only to this machine (the
    // substitute service during development). Tokens and books never cross a network in the
    // clear; a call to any other address fails as a connection error without being sent.
    static bool isAllowedUrl(const QUrl &url);

private:
    template <class T>
    Task<APIResponse<T>> call(QByteArray method, APIParam<T> param, CancelToken *cancel);
    template <class T>
    static APIResponse<T> handle(const APIRawReply &reply,
                                 const std::function<T(const QJsonObject &)> &fromJson);

    QString m_baseUrl;
    QNetworkAccessManager m_network;
    std::unique_ptr<APIInterceptor> m_interceptor;
    SharedPreferencesManager &m_preferences;
};

inline const QString berkasTidakTerbaca = QStringLiteral("Berkas tidak dapat dibaca");
// A call whose id would change what the path names ("..") is not sent.
inline const QString permintaanTidakValid = QStringLiteral("Permintaan tidak valid");

struct MultipartBody {
    QByteArray body;
    QByteArray contentType;
};
// The form with every file's content; nothing when a file cannot be read.
std::optional<MultipartBody> multipartBody(const QList<MultipartFile> &files);

// A failure without a reply raised inside the client (a failed renewal).
class TransportError : public AppError {
public:
    explicit TransportError(const std::string &what)
        : AppError(what, QStringLiteral("Terjadi kesalahan koneksi")) {}
};

// A success reply whose body is text but not JSON: the call fails with the decoding error.
class ResponseDecodeError : public AppError {
public:
    explicit ResponseDecodeError(const std::string &what) : AppError(what, gagalMembacaData) {}
};

// Whether `body` is one JSON value that is neither an object nor an array.
bool isJsonScalar(const QByteArray &body);

template <class T>
Task<APIResponse<T>> APIClient::call(QByteArray method, APIParam<T> param, CancelToken *cancel) {
    APIRequest request;
    request.method = method;
    request.path = param.path;
    request.query = param.queryParameters;
    request.cancel = cancel;
    if (APIPath::hasDotSegment(param.path)) {
        APIResponse<T> refused;
        refused.error =
            APIError{std::nullopt, QJsonObject{{QStringLiteral("message"), permintaanTidakValid}}};
        co_return refused;
    }
    if (!param.files.isEmpty()) {
        std::optional<MultipartBody> form = multipartBody(param.files);
        if (!form) {
            APIResponse<T> unreadable;
            unreadable.error = APIError{
                std::nullopt, QJsonObject{{QStringLiteral("message"), berkasTidakTerbaca}}};
            co_return unreadable;
        }
        request.body = form->body;
        request.contentType = form->contentType;
    } else if (param.data) {
        request.body = param.data->toJson();
        request.contentType = "application/json";
    }
    APIRawReply reply;
    try {
        reply = co_await execute(std::move(request));
    } catch (const TransportError &) {
        reply = APIRawReply{};
    }
    co_return handle<T>(reply, param.fromJson);
}

template <class T>
APIResponse<T> APIClient::handle(const APIRawReply &reply,
                                 const std::function<T(const QJsonObject &)> &fromJson) {
    APIResponse<T> response;
    if (!reply.replied) {
        response.error = APIError{ResponseStatus::connectionError, {}};
        return response;
    }
    response.statusCode = reply.statusCode;
    const QJsonDocument document = QJsonDocument::fromJson(reply.body);
    if (reply.statusCode < 200 || reply.statusCode >= 300) {
        // The decoded error body, or the body as it arrived when it is not JSON.
        response.error = APIError{
            std::nullopt, document.isNull() ? QJsonValue(QString::fromUtf8(reply.body))
                                            : (document.isObject() ? QJsonValue(document.object())
                                                                   : QJsonValue(document.array()))};
        return response;
    }
    const auto unreadable = [&response] {
        response.error =
            APIError{std::nullopt, QJsonObject{{QStringLiteral("message"), gagalMembacaData}}};
    };
    // "[]" is how some endpoints say "nothing": an empty body.
    const bool emptyArray = document.isArray() && document.array().isEmpty();
    if (reply.body.trimmed().isEmpty() || emptyArray) {
        try {
            const T data = fromJson(QJsonObject());
            if constexpr (!std::is_same_v<T, NoData>)
                response.data = data;
        } catch (...) {
            unreadable();
        }
        return response;
    }
    // JSON that is no object ("null", a number, a string) is the service's, but unreadable; any
    // other text (a portal's web page) is not the service's reply at all.
    if (document.isNull() && isJsonScalar(reply.body)) {
        unreadable();
        return response;
    }
    if (document.isNull())
        throw ResponseDecodeError("the service's reply is not JSON");
    const QJsonValue result = document.isObject()
                                  ? document.object().value(QStringLiteral("result"))
                                  : QJsonValue(QJsonValue::Undefined);
    if (!document.isObject() || !(result.isObject() || result.isNull() || result.isUndefined())) {
        unreadable();
        return response;
    }
    try {
        const T data = fromJson(result.isObject() ? result.toObject() : QJsonObject());
        if constexpr (!std::is_same_v<T, NoData>)
            response.data = data;
    } catch (...) {
        unreadable();
    }
    return response;
}

// The call's reply, or a failed reply when the body was not JSON (a captive portal's page):
// for screens that go on with what they have instead of stopping at the first bad reply.
template <class T>
Task<APIResponse<T>> orFailure(Task<APIResponse<T>> call) {
    try {
        co_return co_await std::move(call);
    } catch (const ResponseDecodeError &) {
    }
    APIResponse<T> failed;
    failed.error =
        APIError{std::nullopt, QJsonObject{{QStringLiteral("message"), gagalMembacaData}}};
    co_return failed;
}

}  // namespace halora
