#pragma once

#include <QObject>
#include <functional>
#include <memory>
#include "core/task.h"

#include "api/api_client.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

class SharedPreferencesManager;

// Puts the access token on every call, renews the token pair once however many calls fail with
// 401 at the same moment, and repeats each failed call once. The member is logged out only when
// the service refuses the session (the refresh token is refused, a repeated call is refused
// again, no refresh token is stored, or the keyring cannot keep the tokens); a renewal that
// finds the service unreachable or failing keeps the session and fails the call as a connection
// error.
class APIInterceptor {
public:
    // Clears nothing itself: replaces the route stack with the sign-in screen unless the member
    // is on one already.
    using Navigate = std::function<void()>;

    APIInterceptor(APIClient &client, SharedPreferencesManager &preferences);
    ~APIInterceptor();

    void setLogoutNavigation(Navigate navigate) { m_navigate = std::move(navigate); }
    int renewals() const { return m_renewals; }

    // The "Authorization" header for a call.
    Task<QByteArray> authorization();
    // A call answered 401: renew (once for all) and repeat it, or log out.
    Task<APIRawReply> handleUnauthorized(APIRequest request, APIRawReply failed);

    // What a call answered 401 does next.
    enum class Recovery { Repeat, GiveUp };
    // Decides for a call sent with `sentAuthorization` and answered 401: repeat it (after a
    // renewal, or at once when another call renewed the tokens meanwhile) or give the 401 back
    // (the member was logged out). Throws TransportError when the renewal could not reach the
    // service; the session is then kept.
    Task<Recovery> recover(QByteArray sentAuthorization, bool isRetry);

private:
    enum class Outcome { Renewed, Refused, Unavailable };
    class Renewal;
    // The stored tokens, or nothing when the keyring cannot be read.
    Task<bool> signedIn();
    Task<std::optional<Tokens>> readTokens();
    Task<Outcome> refreshAccessTokenLocked();
    Task<Outcome> doRefresh();
    Task<void> forceLogout();

    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    Navigate m_navigate;
    // Expires with the interceptor: a sign-out whose keyring write ends after the application
    // closed does not reach into what is gone.
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    std::shared_ptr<Renewal> m_renewal;
    int m_renewals = 0;
};

}  // namespace halora
