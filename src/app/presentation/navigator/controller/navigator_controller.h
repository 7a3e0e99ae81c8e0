#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/controller.h"

namespace halora {

// The shell's controller. It holds no state: the selected tab belongs to IndexController.
class NavigatorController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
public:
    using Controller::Controller;
};

}  // namespace halora
