#include "api/api_interceptor.h"

#include <QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>

#include "api/session_keys.h"
#include "api/shared_preferences_manager.h"

namespace halora {

namespace {
const QString refreshPath = QStringLiteral("/auth/refresh");
}

// The renewal in flight: every caller that meets it waits for its one outcome.
class APIInterceptor::Renewal : public QObject {
    Q_OBJECT
public:
    bool finished = false;
    std::exception_ptr error;
signals:
    void done();
};

APIInterceptor::APIInterceptor(APIClient &client, SharedPreferencesManager &preferences)
    : m_client(client), m_preferences(preferences) {}

APIInterceptor::~APIInterceptor() = default;

QCoro::Task<QByteArray> APIInterceptor::authorization() {
    std::optional<QString> access;
    try {
        access = (co_await m_preferences.getTokens()).access;
    } catch (const SessionStoreError &) {
        // Without a readable keyring the call goes without a token; the service answers 401
        // and the member is asked to sign in again.
    }
    co_return QByteArray("Bearer ") + access.value_or(QString()).toUtf8();
}

QCoro::Task<APIRawReply> APIInterceptor::handleUnauthorized(APIRequest request,
                                                            APIRawReply failed) {
    const bool isRetry = request.retry;
    const bool isRenewal = request.path == refreshPath;
    std::optional<QString> refresh;
    try {
        refresh = (co_await m_preferences.getTokens()).refresh;
    } catch (const SessionStoreError &) {
    }
    if (isRetry || isRenewal || refresh.value_or(QString()).isEmpty()) {
        co_await forceLogout();
        co_return failed;
    }
    QPointer<APIClient> client(&m_client);
    bool renewalFailed = false;
    APIRawReply repeated;
    try {
        co_await refreshAccessTokenLocked();
        APIRequest again = request;
        again.retry = true;
        again.cancel = nullptr;  // the first attempt's cancel token is not carried over
        repeated = co_await m_client.execute(std::move(again));
    } catch (const TransportError &) {
        renewalFailed = true;
    }
    if (!client)
        co_return APIRawReply{};
    if (renewalFailed) {
        co_await forceLogout();
        throw TransportError("the session could not be renewed");
    }
    co_return repeated;
}

QCoro::Task<void> APIInterceptor::refreshAccessTokenLocked() {
    std::shared_ptr<Renewal> renewal = m_renewal;
    if (!renewal || renewal->finished) {
        renewal = std::make_shared<Renewal>();
        m_renewal = renewal;
        try {
            co_await doRefresh();
        } catch (...) {
            renewal->error = std::current_exception();
        }
        renewal->finished = true;
        if (m_renewal == renewal)
            m_renewal.reset();
        emit renewal->done();
    } else {
        co_await qCoro(renewal.get(), &Renewal::done);
    }
    if (renewal->error)
        std::rethrow_exception(renewal->error);
}

QCoro::Task<void> APIInterceptor::doRefresh() {
    ++m_renewals;
    const Tokens tokens = co_await m_preferences.getTokens();
    APIRequest request;
    request.method = "POST";
    request.path = refreshPath;
    request.contentType = "application/json";
    request.body = QJsonDocument(QJsonObject{{QStringLiteral("refreshToken"),
                                              tokens.refresh.value_or(QString())}})
                       .toJson(QJsonDocument::Compact);
    const APIRawReply reply = co_await m_client.execute(std::move(request));
    if (!reply.replied || reply.statusCode < 200 || reply.statusCode >= 300)
        throw TransportError("Refresh failed with status " +
                             std::to_string(reply.replied ? reply.statusCode : 0));
    const QJsonObject token = QJsonDocument::fromJson(reply.body)
                                  .object()
                                  .value(QStringLiteral("result"))
                                  .toObject()
                                  .value(QStringLiteral("token"))
                                  .toObject();
    const auto member = [&token](const char *name) {
        const QJsonValue value = token.value(QLatin1String(name));
        return value.isString() ? QVariant(value.toString()) : QVariant();
    };
    QList<QPair<QString, QVariant>> values{{SessionKeys::access, member("accessToken")},
                                           {SessionKeys::refresh, member("refreshToken")}};
    co_await m_preferences.writePrefs(std::move(values));
}

QCoro::Task<void> APIInterceptor::forceLogout() {
    try {
        co_await m_preferences.clearAuthStorage();
    } catch (const SessionStoreError &) {
    }
    if (m_navigate)
        m_navigate();
}

}  // namespace halora

#include "api_interceptor.moc"
