#pragma once

#include <QList>
#include <QString>

#include "core/route.h"
#include "core/routes.h"

namespace halora {

struct AppRoutes {
    // The route table, in table order.
    static const QList<RouteDefinition> &pages();
};

}  // namespace halora
