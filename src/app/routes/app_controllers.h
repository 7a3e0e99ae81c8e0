#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>

#include "core/service_registry.h"
#include "presentation/index/controller/index_controller.h"

namespace halora {

// Typed lookups of the application-wide controllers for screens. Each lookup creates the
// controller when it does not exist (yet, or again after a disposal).
class AppControllers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    explicit AppControllers(QObject *parent) : QObject(parent) {}
    static AppControllers *create(QQmlEngine *, QJSEngine *) { return new AppControllers(nullptr); }

    Q_INVOKABLE halora::IndexController *index() const { return find<IndexController>(); }

private:
    template <class T>
    static T *find() {
        ServiceRegistry *registry = ServiceRegistry::instance();
        return registry ? registry->find<T>() : nullptr;
    }
};

}  // namespace halora
