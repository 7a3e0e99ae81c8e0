/*
 * Keeps the navigation stack as a list of entries and tells the QML view what to do through
 * signals. open resolves a name through the route guards, rearranges the stack for the mode,
 * signals the view, and then completes the routes that left. back and backTo pop entries and
 * complete them with a result. Each entry owns a RouteResult that toNamed awaits; it is completed
 * and deleted when the entry leaves.
 */
#include "core/router.h"

#include <QQmlEngine>

namespace halora {

namespace {
Router *s_instance = nullptr;
// A guard that redirects back and forth must not hang the application.
constexpr int maxRedirects = 8;
}  // namespace

Router::Router(QList<RouteDefinition> routes, QObject *parent) : QObject(parent) {
    for (RouteDefinition &route : routes)
        m_routes.insert(route.name, std::move(route));
}

Router::~Router() {
    for (Entry &entry : m_stack)
        delete entry.result;
    if (s_instance == this)
        s_instance = nullptr;
}

Router *Router::instance() {
    return s_instance;
}

void Router::setInstance(Router *router) {
    s_instance = router;
}

Router *Router::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(s_instance, QQmlEngine::CppOwnership);
    return s_instance;
}

const RouteDefinition *Router::resolve(const QString &name) const {
    QString target = name;
    // hop runs from 0 to maxRedirects, so there are at most 9 lookups. Guards sending /a to /b and
    // /b to /a never settle, and the name resolves to nothing.
    for (int hop = 0; hop <= maxRedirects; ++hop) {
        auto it = m_routes.constFind(target);
        if (it == m_routes.constEnd())
            return nullptr;
        const std::optional<QString> redirect =
            it->guard ? it->guard->redirect(target) : std::nullopt;
        // A guard that names the route itself counts as letting it through.
        if (!redirect || *redirect == target)
            return &it.value();
        target = *redirect;
    }
    return nullptr;
}

RouteResult *Router::open(const QString &name, const QVariant &arguments, Mode mode) {
    const RouteDefinition *route = resolve(name);
    if (!route) {
        qWarning("Unknown route %s", qPrintable(name));
        emit unknownRoute(name);
        return nullptr;
    }

    QList<Entry> leaving;
    // Replace on an empty stack has nothing to take, so the new entry becomes the only one.
    if (mode == Mode::Replace && !m_stack.isEmpty())
        leaving.append(m_stack.takeLast());
    else if (mode == Mode::ReplaceAll)
        leaving = std::exchange(m_stack, {});

    Entry entry;
    entry.id = m_nextId++;
    entry.name = route->name;
    entry.arguments = arguments;
    entry.result = new RouteResult;
    m_stack.append(entry);

    const QVariantMap properties = propertiesOf(entry);
    switch (mode) {
        case Mode::Push:
            emit pushRequested(route->page, properties);
            break;
        case Mode::Replace:
            emit replaceRequested(route->page, properties);
            break;
        case Mode::ReplaceAll:
            emit replaceAllRequested(route->page, properties);
            break;
    }
    // The routes that left are closed after the new one is in place, the newest first.
    for (auto it = leaving.rbegin(); it != leaving.rend(); ++it)
        close(*it, QVariant());
    emit currentRouteChanged();
    return entry.result;
}

void Router::close(Entry entry, const QVariant &result) {
    if (entry.result) {
        emit entry.result->completed(result);
        // Deferred deletion keeps the object alive while receivers of completed are still running.
        entry.result->deleteLater();
    }
}

Task<QVariant> Router::toNamed(QString name, QVariant arguments) {
    RouteResult *pending = open(name, arguments, Mode::Push);
    if (!pending)
        co_return QVariant();
    // The value is whatever back passes to close; a route replaced or cleared by open completes
    // with a null QVariant.
    const QVariant result = co_await qCoro(pending, &RouteResult::completed);
    co_return result;
}

void Router::push(const QString &name, const QVariant &arguments) {
    open(name, arguments, Mode::Push);
}

void Router::offNamed(const QString &name, const QVariant &arguments) {
    open(name, arguments, Mode::Replace);
}

void Router::offAllNamed(const QString &name, const QVariant &arguments) {
    open(name, arguments, Mode::ReplaceAll);
}

bool Router::back(const QVariant &result) {
    // back never pops the last remaining route.
    if (m_stack.size() < 2)
        return false;
    Entry leaving = m_stack.takeLast();
    emit popRequested();
    close(leaving, result);
    emit currentRouteChanged();
    return true;
}

void Router::backTo(const QString &name) {
    // Stops at the topmost entry named `name`, or at the bottom route when none matches. For
    // example, with /, /books, /book on the stack, backTo("/") pops twice.
    while (m_stack.size() > 1 && m_stack.last().name != name)
        back();
}

QString Router::currentRoute() const {
    return m_stack.isEmpty() ? QString() : m_stack.last().name;
}

QStringList Router::stack() const {
    QStringList names;
    for (const Entry &entry : m_stack)
        names.append(entry.name);
    return names;
}

QVariantMap Router::propertiesOf(const Entry &entry) const {
    // A page declares its inputs as properties of the same names as the arguments' keys
    // (`required property string bookId`); the route's name comes along as `routeName`.
    QVariantMap properties = entry.arguments.toMap();
    // routeName is inserted after the arguments, so an argument with that key is overwritten.
    properties.insert(QStringLiteral("routeName"), entry.name);
    return properties;
}

}  // namespace halora
