#pragma once

#include <QObject>

namespace halora {

// Base of every screen's controller, made with its page: onInit runs once it is made, onClose
// as its page goes, while everything it uses is still there.
class Controller : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual void onInit() {}
    virtual void onClose() {}
};

}  // namespace halora
