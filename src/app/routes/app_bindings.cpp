#include "routes/app_bindings.h"

#include "core/service_registry.h"
#include "presentation/index/controller/index_controller.h"
#include "storage/book_file_service.h"

namespace halora {

void AppBindings::dependencies(ServiceRegistry &registry, BookFileService *bookFiles) {
    // The book file service lives for the whole process; its clean-ups run in the background
    // and never hold up the first screen.
    if (bookFiles) {
        registry.put(bookFiles, true);
        bookFiles->sweepLegacyFiles();
        bookFiles->sweepViewerTempFiles();
    }
    // Created on first use and re-created on the next lookup after a disposal.
    registry.lazyPut<IndexController>([] { return new IndexController; }, true);
}

}  // namespace halora
