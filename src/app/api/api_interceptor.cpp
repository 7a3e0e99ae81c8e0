#include "api/api_interceptor.h"

#include <QCoroSignal>
#include <QJsonDocument>
#include <QJsonObject>

#include "core/log_categories.h"
#include "storage/session_keys.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

namespace {
const QString refreshPath = QStringLiteral("/auth/refresh");
}

// The renewal in flight: every caller that meets it waits for its one outcome.
class APIInterceptor::Renewal : public QObject {
    Q_OBJECT
public:
    bool finished = false;
    Outcome outcome = Outcome::Unavailable;
signals:
    void done();
};

APIInterceptor::APIInterceptor(APIClient &client, SharedPreferencesManager &preferences)
    : m_client(client), m_preferences(preferences) {}

APIInterceptor::~APIInterceptor() = default;

namespace {

QByteArray bearer(const std::optional<QString> &access) {
    return QByteArray("Bearer ") + access.value_or(QString()).toUtf8();
}

// Statuses that say "not now" rather than "not this session": the service is down, overloaded
// or asks to slow down. The refresh token may well work a moment later.
bool isPassingFailure(int status) {
    return status >= 500 || status == 408 || status == 429;
}

// Logging macros cannot be used inside coroutines with GCC 12 (their function-name array breaks
// the coroutine frame), so coroutines log through plain functions.
void noteRenewalRefused(int status) {
    qCInfo(lcApi, "The service refused to renew the session (status %d); signing out", status);
}

void warnRenewalNotStored() {
    qCWarning(lcApi, "The renewed session could not be kept in the keyring; signing out");
}

}  // namespace

Task<std::optional<Tokens>> APIInterceptor::readTokens() {
    std::optional<Tokens> tokens;
    try {
        tokens = co_await m_preferences.getTokens();
    } catch (const SessionStoreError &) {
    }
    co_return tokens;
}

Task<QByteArray> APIInterceptor::authorization() {
    // The client may close while the keyring answers: then nothing here is read again.
    const std::weak_ptr<int> alive = m_alive;
    std::optional<Tokens> tokens = co_await readTokens();
    if (alive.expired())
        co_return QByteArray();
    // A signed-in member's call never goes out without the token: a keyring that is locked or
    // out of reach fails the call as a storage failure (the screen asks to unlock it and try
    // again) and leaves the session as it is. Before sign-in there is no token to send.
    if (!tokens) {
        const bool member = co_await signedIn();
        if (member)
            throw SessionStoreError("the keyring holding the session cannot be read");
    }
    co_return bearer(tokens ? tokens->access : std::nullopt);
}

Task<bool> APIInterceptor::signedIn() {
    const std::optional<bool> flag = co_await m_preferences.readPref<bool>(SessionKeys::isLogin);
    co_return flag.value_or(false);
}

Task<APIRawReply> APIInterceptor::handleUnauthorized(APIRequest request, APIRawReply failed) {
    // The renewal call reads its own refusal (it is sent without this handler).
    if (request.path == refreshPath)
        co_return failed;
    QPointer<APIClient> client(&m_client);
    const Recovery recovery = co_await recover(failed.authorization, request.retry);
    if (!client)
        co_return APIRawReply{};
    if (recovery == Recovery::GiveUp)
        co_return failed;
    APIRequest again = request;
    again.retry = true;
    again.cancel = nullptr;  // the first attempt's cancel token is not carried over
    co_return co_await m_client.execute(std::move(again));
}

Task<APIInterceptor::Recovery> APIInterceptor::recover(QByteArray sentAuthorization, bool isRetry) {
    if (isRetry) {
        // Refused again right after a renewal: the session is over.
        co_await forceLogout();
        co_return Recovery::GiveUp;
    }
    const std::weak_ptr<int> alive = m_alive;
    const std::optional<Tokens> tokens = co_await readTokens();
    if (alive.expired())
        throw TransportError("the client closed");
    // The keyring failing is no answer about the session: it stays.
    if (!tokens) {
        const bool member = co_await signedIn();
        if (member)
            throw SessionStoreError("the keyring holding the session cannot be read");
    }
    if (!tokens || tokens->refresh.value_or(QString()).isEmpty()) {
        co_await forceLogout();
        co_return Recovery::GiveUp;
    }
    // Another call renewed the tokens after this one was sent: repeat it with the new token
    // rather than renewing again (which would rotate the refresh token under the others).
    if (bearer(tokens->access) != sentAuthorization)
        co_return Recovery::Repeat;
    switch (co_await refreshAccessTokenLocked()) {
        case Outcome::Renewed:
            co_return Recovery::Repeat;
        case Outcome::Refused:
            co_return Recovery::GiveUp;
        case Outcome::Unavailable:
            break;
    }
    throw TransportError("the session could not be renewed now");
}

Task<APIInterceptor::Outcome> APIInterceptor::refreshAccessTokenLocked() {
    std::shared_ptr<Renewal> renewal = m_renewal;
    if (renewal && !renewal->finished) {
        co_await qCoro(renewal.get(), &Renewal::done);
        co_return renewal->outcome;
    }
    renewal = std::make_shared<Renewal>();
    m_renewal = renewal;
    const std::weak_ptr<int> alive = m_alive;
    try {
        renewal->outcome = co_await doRefresh();
    } catch (...) {
        renewal->outcome = Outcome::Unavailable;
    }
    renewal->finished = true;
    // The client may have closed meanwhile (the application quitting): only the waiters remain.
    if (!alive.expired() && m_renewal == renewal)
        m_renewal.reset();
    emit renewal->done();
    co_return renewal->outcome;
}

Task<APIInterceptor::Outcome> APIInterceptor::doRefresh() {
    // Every wait below may outlast the client (the application quitting): nothing of it is
    // touched after one unless it is still there.
    const std::weak_ptr<int> alive = m_alive;
    ++m_renewals;
    const quint64 session = m_preferences.sessionGeneration();
    const std::optional<Tokens> tokens = co_await readTokens();
    if (alive.expired())
        co_return Outcome::Unavailable;
    // Unreadable now (locked since the caller read it): not now, rather than signed out.
    if (!tokens)
        co_return Outcome::Unavailable;
    APIRequest request;
    request.method = "POST";
    request.path = refreshPath;
    request.contentType = "application/json";
    request.body = QJsonDocument(QJsonObject{{QStringLiteral("refreshToken"),
                                              tokens->refresh.value_or(QString())}})
                       .toJson(QJsonDocument::Compact);
    const APIRawReply reply = co_await m_client.send(std::move(request));
    if (alive.expired())
        co_return Outcome::Unavailable;
    // Logged out (or signed in anew) while the renewal ran: its tokens belong to no session.
    if (m_preferences.sessionGeneration() != session)
        co_return Outcome::Refused;
    if (!reply.replied || isPassingFailure(reply.statusCode))
        co_return Outcome::Unavailable;
    if (reply.statusCode < 200 || reply.statusCode >= 300) {
        noteRenewalRefused(reply.statusCode);
        co_await forceLogout();
        co_return Outcome::Refused;
    }
    const QJsonObject token = QJsonDocument::fromJson(reply.body)
                                  .object()
                                  .value(QStringLiteral("result"))
                                  .toObject()
                                  .value(QStringLiteral("token"))
                                  .toObject();
    const QJsonValue access = token.value(QStringLiteral("accessToken"));
    const QJsonValue refresh = token.value(QStringLiteral("refreshToken"));
    // A success page that is not the service's answer (a captive portal, a proxy) renews
    // nothing and wipes nothing.
    if (!access.isString() || access.toString().isEmpty())
        co_return Outcome::Unavailable;
    // The refresh token first: a keyring that fails half way then leaves the old access token,
    // which fails and leads back here, never a new access token beside a stale refresh token.
    QList<QPair<QString, QVariant>> values{
        {SessionKeys::refresh, refresh.isString() ? QVariant(refresh.toString()) : QVariant()},
        {SessionKeys::access, access.toString()}};
    bool stored = true;
    try {
        co_await m_preferences.writePrefs(std::move(values));
    } catch (const SessionStoreError &) {
        stored = false;
    }
    if (alive.expired())
        co_return Outcome::Unavailable;
    if (!stored) {
        warnRenewalNotStored();
        co_await forceLogout();
        co_return Outcome::Refused;
    }
    co_return Outcome::Renewed;
}

Task<void> APIInterceptor::forceLogout() {
    const std::weak_ptr<int> alive = m_alive;
    try {
        co_await m_preferences.clearAuthStorage();
    } catch (const SessionStoreError &) {
    }
    if (!alive.expired() && m_navigate)
        m_navigate();
}

}  // namespace halora

#include "api_interceptor.moc"
