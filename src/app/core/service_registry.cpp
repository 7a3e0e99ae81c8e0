#include "core/service_registry.h"

#include <QQmlEngine>

#include "core/controller.h"

namespace halora {

namespace {
ServiceRegistry *s_instance = nullptr;
}

ServiceRegistry::ServiceRegistry(QObject *parent) : QObject(parent) {}

ServiceRegistry::~ServiceRegistry() {
    const QStringList names = m_entries.keys();
    for (const QString &name : names)
        dispose(name, m_entries[name]);
    if (s_instance == this)
        s_instance = nullptr;
}

ServiceRegistry *ServiceRegistry::instance() {
    return s_instance;
}

void ServiceRegistry::setInstance(ServiceRegistry *registry) {
    s_instance = registry;
}

ServiceRegistry *ServiceRegistry::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(s_instance, QQmlEngine::CppOwnership);
    return s_instance;
}

QObject *ServiceRegistry::put(const QString &name, QObject *instance, bool permanent) {
    auto existing = m_entries.find(name);
    if (existing != m_entries.end())
        dispose(name, *existing);
    Entry entry;
    entry.permanent = permanent;
    entry.claims.insert(permanent ? applicationScope : m_currentScope);
    Entry &stored = m_entries.insert(name, entry).value();
    adopt(name, stored, instance);
    return instance;
}

void ServiceRegistry::lazyPut(const QString &name, Factory factory, bool recreate) {
    // A second registration under a known name keeps the existing one (so two routes that bind
    // the same controller share it) and only records that this scope needs it too.
    auto existing = m_entries.find(name);
    if (existing != m_entries.end()) {
        existing->claims.insert(m_currentScope);
        return;
    }
    Entry entry;
    entry.factory = std::move(factory);
    entry.recreate = recreate;
    entry.claims.insert(m_currentScope);
    m_entries.insert(name, entry);
}

QObject *ServiceRegistry::find(const QString &name) {
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return nullptr;
    if (!it->instance && it->factory) {
        QObject *created = it->factory();
        // The factory may itself look services up; find the entry again afterwards.
        it = m_entries.find(name);
        if (it == m_entries.end()) {
            delete created;
            return nullptr;
        }
        adopt(name, *it, created);
    }
    return it->instance;
}

bool ServiceRegistry::isRegistered(const QString &name) const {
    return m_entries.contains(name);
}

bool ServiceRegistry::remove(const QString &name) {
    auto it = m_entries.find(name);
    if (it == m_entries.end())
        return false;
    dispose(name, *it);
    if (!it->recreate)
        m_entries.erase(it);
    return true;
}

void ServiceRegistry::disposeScope(Scope scope) {
    if (scope == applicationScope)
        return;
    const QStringList names = m_entries.keys();
    for (const QString &name : names) {
        auto it = m_entries.find(name);
        if (it == m_entries.end())
            continue;
        if (it->permanent)
            continue;
        it->claims.remove(scope);
        const bool unclaimed = it->claims.isEmpty() && !it->recreate;
        // An instance whose route leaves while a newer route claims it too (a route replacing
        // itself, or a screen of the same binding) passes to that route instead of being
        // disposed under the screen that already uses it.
        Scope heir = applicationScope;
        for (Scope claim : it->claims)
            if (claim != applicationScope && (heir == applicationScope || claim > heir))
                heir = claim;
        if (it->instance && it->instanceScope == scope && heir != applicationScope)
            it->instanceScope = heir;
        else if (it->instance && (it->instanceScope == scope || unclaimed))
            dispose(name, *it);
        if (unclaimed)
            m_entries.erase(m_entries.find(name));
    }
}

void ServiceRegistry::adopt(const QString &name, Entry &entry, QObject *instance) {
    entry.instance = instance;
    entry.instanceScope = entry.permanent ? applicationScope : m_currentScope;
    if (!instance)
        return;
    // Screens receive these objects through QML; they must never be garbage collected there.
    QQmlEngine::setObjectOwnership(instance, QQmlEngine::CppOwnership);
    if (auto *controller = qobject_cast<Controller *>(instance))
        controller->onInit();
    emit instanceCreated(name);
}

void ServiceRegistry::dispose(const QString &name, Entry &entry) {
    QObject *instance = entry.instance;
    entry.instance = nullptr;
    if (!instance)
        return;
    if (auto *controller = qobject_cast<Controller *>(instance))
        controller->onClose();
    // Deferred, so that a screen leaving the stack can finish its last frame with it.
    instance->deleteLater();
    emit instanceDisposed(name);
}

}  // namespace halora
