#pragma once

#include <QObject>

namespace halora {

// Base of every controller kept in the ServiceRegistry: onInit runs when the registry creates
// or receives the instance, onClose right before it is disposed.
class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void onInit() {}
    virtual void onClose() {}
};

}  // namespace halora
