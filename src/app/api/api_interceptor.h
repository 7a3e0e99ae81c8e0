#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>
#include <memory>

#include "api/api_client.h"

namespace halora {

class SharedPreferencesManager;

// Puts the access token on every call, renews the token pair once however many calls fail with
// 401 at the same moment, repeats each failed call once, and logs out when renewal is
// impossible or fails.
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
    QCoro::Task<QByteArray> authorization();
    // A call answered 401: renew (once for all) and repeat it, or log out.
    QCoro::Task<APIRawReply> handleUnauthorized(APIRequest request, APIRawReply failed);

private:
    class Renewal;
    QCoro::Task<void> refreshAccessTokenLocked();
    QCoro::Task<void> doRefresh();
    QCoro::Task<void> forceLogout();

    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    Navigate m_navigate;
    std::shared_ptr<Renewal> m_renewal;
    int m_renewals = 0;
};

}  // namespace halora
