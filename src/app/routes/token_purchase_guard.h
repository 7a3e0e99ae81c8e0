#pragma once

#include <functional>

#include "core/route.h"

namespace halora {

// Token purchase inside the application may be forbidden on some platforms; there the
// purchase screens send the member to the token balance instead. The desktop always allows it.
class TokenPurchaseGuard : public RouteGuard {
public:
    explicit TokenPurchaseGuard(std::function<bool()> purchaseAllowed = [] { return true; })
        : m_purchaseAllowed(std::move(purchaseAllowed)) {}

    std::optional<QString> redirect(const QString &route) const override;

private:
    std::function<bool()> m_purchaseAllowed;
};

}  // namespace halora
