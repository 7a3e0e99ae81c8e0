#include "routes/app_routes.h"

#include <memory>

#include "app_bootstrap.h"
#include "core/router.h"
#include "core/service_registry.h"
#include "presentation/auth/controller/auth_cari_kode_controller.h"
#include "presentation/auth/controller/auth_library_controller.h"
#include "presentation/auth/controller/auth_user_controller.h"
#include "presentation/book/controller/book_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/koleksi/controller/buku_saya_controller.h"
#include "presentation/koleksi/controller/collection_controller.h"
#include "presentation/navigator/controller/navigator_controller.h"
#include "presentation/profile/controller/profile_controller.h"
#include "presentation/read/controller/read_controller.h"
#include "presentation/splash/controller/splash_controller.h"
#include "presentation/wishlist/controller/wishlist_controller.h"
#include "reader/screen_guard.h"
#include "routes/token_purchase_guard.h"
#include "sql/sql_helper.h"
#include "storage/book_file_service.h"

namespace halora {

namespace {

QUrl page(const QString &path) {
    return QUrl(QStringLiteral("qrc:/Halora/presentation/") + path);
}

// Screens of features that are still being built show a plain page titled with their route.
QUrl placeholder() {
    return page(QStringLiteral("shared/PlaceholderPage.qml"));
}

template <class T>
void bindLazily(ServiceRegistry &registry) {
    registry.lazyPut<T>([] { return new T; });
}

void SplashBinding(ServiceRegistry &registry) {
    registry.lazyPut<SplashController>([] {
        AppBootstrap *app = AppBootstrap::instance();
        return new SplashController(app->apiClient(), app->preferences(), app->router());
    });
}

// The sign-in screens share one login controller while both routes exist.
void AuthBinding(ServiceRegistry &registry) {
    registry.lazyPut<AuthLibraryController>([] {
        AppBootstrap *app = AppBootstrap::instance();
        return new AuthLibraryController(app->apiClient(), app->preferences(), app->router());
    });
    registry.lazyPut<AuthUserController>([&registry] {
        AppBootstrap *app = AppBootstrap::instance();
        return new AuthUserController(app->apiClient(), app->preferences(), app->router(),
                                      registry);
    });
}

void AuthCariKodeBinding(ServiceRegistry &registry) {
    registry.lazyPut<AuthCariKodeController>([] {
        AppBootstrap *app = AppBootstrap::instance();
        return new AuthCariKodeController(app->apiClient(), app->router());
    });
}

void BookBinding(ServiceRegistry &registry) {
    registry.lazyPut<BookController>([&registry] {
        AppBootstrap *app = AppBootstrap::instance();
        return new BookController(app->apiClient(), app->router(), app->messages(), registry);
    });
}

void BukuSayaBinding(ServiceRegistry &registry) {
    registry.lazyPut<BukuSayaController>([&registry] {
        AppBootstrap *app = AppBootstrap::instance();
        return new BukuSayaController(app->apiClient(), registry, SQLHelper::instance());
    });
}

void NavigatorBinding(ServiceRegistry &registry) {
    bindLazily<NavigatorController>(registry);
    BukuSayaBinding(registry);
}

void WishlistBinding(ServiceRegistry &registry) {
    // The same application-wide factory: the screen shares the buttons' wishlist.
    registry.lazyPut<WishlistController>(
        [&registry] {
            return new WishlistController(AppBootstrap::instance()->apiClient(), registry);
        },
        true);
}

void ReadBinding(ServiceRegistry &registry) {
    registry.lazyPut<ReadController>([&registry] {
        AppBootstrap *app = AppBootstrap::instance();
        ServiceRegistry *scope = &registry;
        ReadController::Hooks hooks;
        hooks.memberId = [scope] {
            auto *profile = scope->existing<ProfileController>();
            return profile && profile->profile() ? profile->profile()->id() : QString();
        };
        hooks.reloadCollections = [scope] {
            if (auto *collection = scope->find<CollectionController>())
                collection->loadCollections();
        };
        hooks.reloadMyBooksQuietly = [scope] {
            if (auto *myBooks = scope->existing<BukuSayaController>())
                myBooks->load(true);
        };
        hooks.supportDirectory = [] { return SQLHelper::applicationSupportDirectory(); };
        return new ReadController(app->apiClient(), app->bookFiles(), SQLHelper::instance(),
                                  app->messages(), registry.existing<ScreenGuard>(),
                                  std::move(hooks), app->router().currentArguments().toMap());
    });
}

void IndexBinding(ServiceRegistry &registry) {
    // Application-wide and re-creatable; the binding only records that this route uses it.
    registry.lazyPut<IndexController>(
        [] {
            AppBootstrap *app = AppBootstrap::instance();
            return new IndexController(&app->apiClient(), &app->preferences(), &app->messages());
        },
        true);
}

QList<RouteDefinition> buildTable() {
    const auto guard = std::make_shared<TokenPurchaseGuard>();
    return {
        {Routes::splash, page(QStringLiteral("splash/SplashPage.qml")), SplashBinding, {}},
        {Routes::offline, placeholder(), {}, {}},
        {Routes::offlineRead, placeholder(), {}, {}},
        {Routes::update, page(QStringLiteral("update/UpdatePage.qml")), {}, {}},
        {Routes::authLibrary, page(QStringLiteral("auth/AuthLibraryPage.qml")), AuthBinding, {}},
        {Routes::authCariKode,
         page(QStringLiteral("auth/AuthCariKodePage.qml")),
         AuthCariKodeBinding,
         {}},
        {Routes::peminat, placeholder(), {}, {}},
        {Routes::authUser, page(QStringLiteral("auth/AuthUserPage.qml")), AuthBinding, {}},
        {Routes::authRegister, placeholder(), AuthBinding, {}},
        {Routes::navigator,
         page(QStringLiteral("navigator/NavigatorPage.qml")),
         NavigatorBinding,
         {}},
        {Routes::index, page(QStringLiteral("navigator/IndexRoutePage.qml")), IndexBinding, {}},
        {Routes::statistik, placeholder(), {}, {}},
        {Routes::bukuSaya,
         page(QStringLiteral("navigator/BukuSayaRoutePage.qml")),
         BukuSayaBinding,
         {}},
        {Routes::token, placeholder(), {}, {}},
        {Routes::buyToken, placeholder(), {}, guard},
        {Routes::topupDetail, placeholder(), {}, guard},
        {Routes::highlight, page(QStringLiteral("highlight/HighlightPage.qml")), IndexBinding, {}},
        {Routes::search, placeholder(), {}, {}},
        {Routes::books, placeholder(), {}, {}},
        {Routes::book, page(QStringLiteral("book/BookPage.qml")), BookBinding, {}},
        {Routes::read, page(QStringLiteral("read/ReadPage.qml")), ReadBinding, {}},
        {Routes::readCollection, placeholder(), {}, {}},
        {Routes::category, placeholder(), {}, {}},
        {Routes::recommendation, placeholder(), {}, {}},
        {Routes::wishlist, page(QStringLiteral("wishlist/WishlistPage.qml")), WishlistBinding, {}},
        {Routes::profile, page(QStringLiteral("profile/ProfilePage.qml")), {}, {}},
        {Routes::editProfile, placeholder(), {}, {}},
        {Routes::kategoriMinat, placeholder(), {}, {}},
        {Routes::resetPassword, placeholder(), {}, {}},
        {Routes::faq, placeholder(), {}, {}},
        {Routes::hapusAkun, placeholder(), {}, {}},
        {Routes::aboutApp, placeholder(), {}, {}},
        {Routes::aboutLibrary, placeholder(), {}, {}},
        {Routes::transaksiDigital, placeholder(), {}, {}},
        {Routes::transaksiFisik, placeholder(), {}, {}},
    };
}

}  // namespace

const QList<RouteDefinition> &AppRoutes::pages() {
    static const QList<RouteDefinition> table = buildTable();
    return table;
}

}  // namespace halora
