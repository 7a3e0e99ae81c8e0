#pragma once

#include <QtQml/qqmlregistration.h>
#include <QHash>
#include <QJSEngine>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QSet>
#include <QString>
#include <functional>

namespace halora {

// Holds the application's services and controllers by name. Registrations and lazily created
// instances belong to the scope that was current when they were made (a route on the navigation
// stack, or the application scope 0); disposing a scope closes its instances.
class ServiceRegistry : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Registry)
    QML_SINGLETON
public:
    using Factory = std::function<QObject *()>;
    using Scope = quint64;
    static constexpr Scope applicationScope = 0;

    // No default constructor: QML must take the running instance from create().
    explicit ServiceRegistry(QObject *parent);
    ~ServiceRegistry() override;

    // The registry of the running application (set up at start-up).
    static ServiceRegistry *instance();
    static void setInstance(ServiceRegistry *registry);
    static ServiceRegistry *create(QQmlEngine *, QJSEngine *);

    // Registers a ready instance. A permanent instance survives the disposal of its scope.
    QObject *put(const QString &name, QObject *instance, bool permanent = false);
    // Registers a factory run on the first lookup. With `recreate`, the registration outlives
    // the disposal of its instance and the next lookup builds a new one.
    void lazyPut(const QString &name, Factory factory, bool recreate = false);
    Q_INVOKABLE QObject *find(const QString &name);
    Q_INVOKABLE bool isRegistered(const QString &name) const;
    // Disposes the instance; the registration goes too unless it was made with `recreate`.
    bool remove(const QString &name);

    template <class T>
    T *put(T *instance, bool permanent = false) {
        put(nameOf<T>(), instance, permanent);
        return instance;
    }
    template <class T>
    void lazyPut(std::function<T *()> factory, bool recreate = false) {
        lazyPut(
            nameOf<T>(), [factory] { return static_cast<QObject *>(factory()); }, recreate);
    }
    // The instance when one exists, without creating it.
    template <class T>
    T *existing() const {
        const auto it = m_entries.constFind(nameOf<T>());
        return it == m_entries.cend() ? nullptr : qobject_cast<T *>(it->instance.data());
    }
    template <class T>
    T *find() {
        return qobject_cast<T *>(find(nameOf<T>()));
    }
    template <class T>
    bool isRegistered() const {
        return isRegistered(nameOf<T>());
    }
    template <class T>
    bool remove() {
        return remove(nameOf<T>());
    }

    // The class name without its namespace: the key under which a type is registered.
    template <class T>
    static QString nameOf() {
        const QString full = QString::fromLatin1(T::staticMetaObject.className());
        return full.mid(full.lastIndexOf(QLatin1Char(':')) + 1);
    }

    Scope currentScope() const { return m_currentScope; }
    void setCurrentScope(Scope scope) { m_currentScope = scope; }
    // Closes every non-permanent instance created in `scope` and drops the registrations that
    // no remaining scope asked for, unless they are re-creatable.
    void disposeScope(Scope scope);

signals:
    void instanceCreated(const QString &name);
    void instanceDisposed(const QString &name);

private:
    struct Entry {
        QPointer<QObject> instance;
        Factory factory;
        bool recreate = false;
        bool permanent = false;
        // The scopes whose bindings asked for this registration; it lives while one remains.
        QSet<Scope> claims;
        Scope instanceScope = applicationScope;
    };

    void adopt(const QString &name, Entry &entry, QObject *instance);
    void dispose(const QString &name, Entry &entry);

    QHash<QString, Entry> m_entries;
    Scope m_currentScope = applicationScope;
};

}  // namespace halora
