#include "routes/app_bindings.h"

#include <QStandardPaths>
#include "app_bootstrap.h"
#include "core/service_registry.h"

#include "presentation/index/controller/index_controller.h"
#include "presentation/koleksi/controller/collection_controller.h"
#include "presentation/profile/controller/profile_controller.h"
#include "presentation/wishlist/controller/wishlist_controller.h"
#include "reader/screen_guard.h"
#include "sql/sql_helper.h"
#include "storage/book_file_service.h"
#include "utils/pesan_bantuan.h"

namespace halora {

void AppBindings::dependencies(ServiceRegistry &registry, BookFileService *bookFiles,
                               ScreenGuard *screenGuard) {
    // The book file service lives for the whole process; its clean-ups run in the background
    // and never hold up the first screen.
    if (bookFiles) {
        registry.put(bookFiles, true);
        bookFiles->sweepLegacyFiles();
        bookFiles->sweepViewerTempFiles();
    }
    if (screenGuard)
        registry.put(screenGuard, true);
    // Created on first use and re-created on the next lookup after a disposal.
    registry.lazyPut<IndexController>(
        [] {
            AppBootstrap *app = AppBootstrap::instance();
            return new IndexController(&app->apiClient(), &app->preferences(), &app->messages());
        },
        true);
    registry.lazyPut<WishlistController>(
        [&registry] {
            return new WishlistController(AppBootstrap::instance()->apiClient(), registry);
        },
        true);
    registry.lazyPut<CollectionController>(
        [&registry] {
            AppBootstrap *app = AppBootstrap::instance();
            return new CollectionController(
                app->apiClient(), app->messages(), registry, SQLHelper::instance(),
                [] { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); });
        },
        true);
    registry.lazyPut<ProfileController>(
        [] {
            AppBootstrap *app = AppBootstrap::instance();
            return new ProfileController(app->apiClient(), app->preferences(), app->router(),
                                         app->messages());
        },
        true);
    // Help messages greet with the member's name once the profile is known, and name the
    // active campus once the home has it.
    ServiceRegistry *scope = &registry;
    PesanBantuan::setSources(
        [scope] {
            auto *profile = scope->existing<ProfileController>();
            return profile && profile->profile() ? profile->profile()->nama() : QString();
        },
        [scope] {
            auto *home = scope->existing<IndexController>();
            return home ? home->campusName() : QString();
        });
}

}  // namespace halora
