#pragma once

#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

namespace halora {

// Decides, before a route opens, whether the navigation goes elsewhere instead.
class RouteGuard {
public:
    virtual ~RouteGuard() = default;
    // The name of the route to open instead, or nothing to let the navigation through.
    virtual std::optional<QString> redirect(const QString &route) const = 0;
};

// A route: its name, its page, and the guard that may send the navigation elsewhere. The page
// makes its own controller.
struct RouteDefinition {
    QString name;
    QUrl page;
    std::shared_ptr<RouteGuard> guard;
};

}  // namespace halora
