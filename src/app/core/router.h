#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroSignal>
#include <QHash>
#include <QJSEngine>
#include <QList>
#include <QObject>
#include <QQmlEngine>
#include <QVariant>
#include "core/task.h"

#include "core/route.h"

namespace halora {

// Completes the awaited result of one pushed route.
class RouteResult : public QObject {
    Q_OBJECT
signals:
    void completed(const QVariant &result);
};

// The navigation stack. It is the single source of truth; the QML StackView follows its
// signals. Each page makes its own controller and closes it when it leaves the stack.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString currentRoute READ currentRoute NOTIFY currentRouteChanged)
    Q_PROPERTY(int depth READ depth NOTIFY currentRouteChanged)
public:
    explicit Router(QList<RouteDefinition> routes, QObject *parent = nullptr);
    ~Router() override;

    static Router *instance();
    static void setInstance(Router *router);
    static Router *create(QQmlEngine *, QJSEngine *);

    // Pushes `name` and completes with the value the route is closed with (null when it is
    // removed some other way, or when the route does not exist).
    Task<QVariant> toNamed(QString name, QVariant arguments = {});
    Q_INVOKABLE void push(const QString &name, const QVariant &arguments = {});
    // Replaces the top route.
    Q_INVOKABLE void offNamed(const QString &name, const QVariant &arguments = {});
    // Replaces the whole stack.
    Q_INVOKABLE void offAllNamed(const QString &name, const QVariant &arguments = {});
    // Closes the top route with `result`; false when only one route is left.
    Q_INVOKABLE bool back(const QVariant &result = {});
    // Closes routes until `name` is on top, or only the first route is left.
    Q_INVOKABLE void backTo(const QString &name);

    QString currentRoute() const;
    int depth() const { return int(m_stack.size()); }
    QStringList stack() const;
    bool hasRoute(const QString &name) const { return m_routes.contains(name); }

signals:
    void currentRouteChanged();
    // For the view: what to show. `pageProperties` carries the route name and the arguments'
    // entries, each as the page property of its name.
    void pushRequested(const QUrl &page, const QVariantMap &pageProperties);
    void replaceRequested(const QUrl &page, const QVariantMap &pageProperties);
    void replaceAllRequested(const QUrl &page, const QVariantMap &pageProperties);
    void popRequested();
    void unknownRoute(const QString &name);

private:
    struct Entry {
        quint64 id = 0;
        QString name;
        QVariant arguments;
        RouteResult *result = nullptr;
    };
    enum class Mode { Push, Replace, ReplaceAll };

    const RouteDefinition *resolve(const QString &name) const;
    RouteResult *open(const QString &name, const QVariant &arguments, Mode mode);
    void close(Entry entry, const QVariant &result);
    QVariantMap propertiesOf(const Entry &entry) const;

    QHash<QString, RouteDefinition> m_routes;
    QList<Entry> m_stack;
    quint64 m_nextId = 1;
};

}  // namespace halora
