#include "routes/app_routes.h"

#include <memory>

#include "core/service_registry.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/navigator/controller/navigator_controller.h"
#include "routes/token_purchase_guard.h"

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

void NavigatorBinding(ServiceRegistry &registry) {
    bindLazily<NavigatorController>(registry);
}

void IndexBinding(ServiceRegistry &registry) {
    // Application-wide and re-creatable; the binding only records that this route uses it.
    registry.lazyPut<IndexController>([] { return new IndexController; }, true);
}

QList<RouteDefinition> buildTable() {
    const auto guard = std::make_shared<TokenPurchaseGuard>();
    return {
        {Routes::splash, page(QStringLiteral("splash/SplashPage.qml")), {}, {}},
        {Routes::offline, placeholder(), {}, {}},
        {Routes::offlineRead, placeholder(), {}, {}},
        {Routes::update, placeholder(), {}, {}},
        {Routes::authLibrary, placeholder(), {}, {}},
        {Routes::authCariKode, placeholder(), {}, {}},
        {Routes::peminat, placeholder(), {}, {}},
        {Routes::authUser, placeholder(), {}, {}},
        {Routes::authRegister, placeholder(), {}, {}},
        {Routes::navigator,
         page(QStringLiteral("navigator/NavigatorPage.qml")),
         NavigatorBinding,
         {}},
        {Routes::index, placeholder(), IndexBinding, {}},
        {Routes::statistik, placeholder(), {}, {}},
        {Routes::bukuSaya, placeholder(), {}, {}},
        {Routes::token, placeholder(), {}, {}},
        {Routes::buyToken, placeholder(), {}, guard},
        {Routes::topupDetail, placeholder(), {}, guard},
        {Routes::highlight, placeholder(), {}, {}},
        {Routes::search, placeholder(), {}, {}},
        {Routes::books, placeholder(), {}, {}},
        {Routes::book, placeholder(), {}, {}},
        {Routes::read, placeholder(), {}, {}},
        {Routes::readCollection, placeholder(), {}, {}},
        {Routes::category, placeholder(), {}, {}},
        {Routes::recommendation, placeholder(), {}, {}},
        {Routes::wishlist, placeholder(), {}, {}},
        {Routes::profile, placeholder(), {}, {}},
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
