#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <utility>

#include "core/service_registry.h"
#include "presentation/index/controller/index_controller.h"

namespace halora {

// Typed access to the application-wide controllers for screens. Reading a property creates its
// controller when needed. When something else re-creates a disposed controller, the change is
// announced so that screens bind to the new one; a disposal alone is not announced, since
// re-reading then would build a controller nobody asked for.
class AppControllers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(
        halora::IndexController *indexController READ indexController NOTIFY indexControllerChanged)
public:
    explicit AppControllers(QObject *parent) : QObject(parent) {
        if (ServiceRegistry *registry = ServiceRegistry::instance())
            connect(registry, &ServiceRegistry::instanceCreated, this, &AppControllers::announce);
    }
    static AppControllers *create(QQmlEngine *, QJSEngine *) { return new AppControllers(nullptr); }

    IndexController *indexController() { return find<IndexController>(); }

signals:
    void indexControllerChanged();

private:
    void announce(const QString &name) {
        if (name == ServiceRegistry::nameOf<IndexController>())
            emit indexControllerChanged();
    }

    template <class T>
    static T *find() {
        ServiceRegistry *registry = ServiceRegistry::instance();
        return registry ? registry->find<T>() : nullptr;
    }
};

}  // namespace halora
