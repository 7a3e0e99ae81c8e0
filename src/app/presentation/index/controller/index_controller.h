#pragma once

#include <QtQml/qqmlregistration.h>

#include "core/controller.h"
#include "core/tab_controller.h"

namespace halora {

// The home screen's controller, shared by the whole application. It owns the shell's tab
// controller, so any screen can switch tabs through it.
class IndexController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the registry")
    Q_PROPERTY(halora::TabController *tabController READ tabController CONSTANT)
public:
    using Controller::Controller;

    TabController *tabController() { return &m_tabController; }

private:
    TabController m_tabController;
};

}  // namespace halora
