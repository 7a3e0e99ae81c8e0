#pragma once

#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>

namespace halora {

class ServiceRegistry;

// Decides, before a route opens, whether the navigation goes elsewhere instead.
class RouteGuard {
public:
    virtual ~RouteGuard() = default;
    // The name of the route to open instead, or nothing to let the navigation through.
    virtual std::optional<QString> redirect(const QString &route) const = 0;
};

// Registers the controllers of a route's screen when the route is entered.
using RouteBinding = std::function<void(ServiceRegistry &)>;

struct RouteDefinition {
    QString name;
    QUrl page;
    RouteBinding binding;
    std::shared_ptr<RouteGuard> guard;
};

}  // namespace halora
