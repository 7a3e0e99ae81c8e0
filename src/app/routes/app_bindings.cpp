#include "routes/app_bindings.h"

#include "core/service_registry.h"
#include "presentation/index/controller/index_controller.h"

namespace halora {

void AppBindings::dependencies(ServiceRegistry &registry) {
    // Created on first use and re-created on the next lookup after a disposal.
    registry.lazyPut<IndexController>([] { return new IndexController; }, true);
}

}  // namespace halora
