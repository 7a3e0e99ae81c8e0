/*
 * Sends any guarded route to the token balance when the purchase check returns false.
 */
#include "routes/token_purchase_guard.h"

#include "core/routes.h"

namespace halora {

// The route is unused, so every screen behind this guard gets the same answer.
std::optional<QString> TokenPurchaseGuard::redirect(const QString &) const {
    if (m_purchaseAllowed())
        return std::nullopt;
    return Routes::token;
}

}  // namespace halora
