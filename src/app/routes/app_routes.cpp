/*
 * Builds the application's route table once, pairing each route name with the QML page it loads
 * from the resource tree and an optional guard. Only the two token purchase routes have a guard,
 * and both share one TokenPurchaseGuard instance. The table is built on first request, and the
 * same list is returned afterwards.
 */
#include "routes/app_routes.h"

#include <memory>

#include "routes/token_purchase_guard.h"

namespace halora {

namespace {

// Prefixes the resource root, so page("splash/SplashPage.qml") gives
// qrc:/Halora/presentation/splash/SplashPage.qml. A path that starts with a slash would produce a
// double slash.
QUrl page(const QString &path) {
    return QUrl(QStringLiteral("qrc:/Halora/presentation/") + path);
}

QList<RouteDefinition> buildTable() {
    // Made once per table build and held by shared_ptr, so buyToken and topupDetail point at the
    // same guard, which lives as long as the table.
    const auto guard = std::make_shared<TokenPurchaseGuard>();
    // Each entry is {name, page URL, guard}, and an empty {} means no guard. Some names differ
    // from their files; for example, index loads IndexRoutePage and resetPassword loads
    // ChangePasswordPage.
    return {
        {Routes::splash, page(QStringLiteral("splash/SplashPage.qml")), {}},
        {Routes::offline, page(QStringLiteral("offline/OfflinePage.qml")), {}},
        {Routes::offlineRead, page(QStringLiteral("offline/OfflineReadPage.qml")), {}},
        {Routes::update, page(QStringLiteral("update/UpdatePage.qml")), {}},
        {Routes::authLibrary, page(QStringLiteral("auth/AuthLibraryPage.qml")), {}},
        {Routes::authCariKode, page(QStringLiteral("auth/AuthCariKodePage.qml")), {}},
        {Routes::peminat, page(QStringLiteral("peminat/PeminatPage.qml")), {}},
        {Routes::authUser, page(QStringLiteral("auth/AuthUserPage.qml")), {}},
        {Routes::authRegister, page(QStringLiteral("auth/AuthRegisterPage.qml")), {}},
        {Routes::navigator, page(QStringLiteral("navigator/NavigatorPage.qml")), {}},
        {Routes::index, page(QStringLiteral("navigator/IndexRoutePage.qml")), {}},
        {Routes::statistik, page(QStringLiteral("statistik/StatistikPage.qml")), {}},
        {Routes::bukuSaya, page(QStringLiteral("navigator/BukuSayaRoutePage.qml")), {}},
        {Routes::token, page(QStringLiteral("token/TokenPage.qml")), {}},
        {Routes::buyToken, page(QStringLiteral("token/BuyTokenPage.qml")), guard},
        {Routes::topupDetail, page(QStringLiteral("token/TopupDetailPage.qml")), guard},
        {Routes::highlight, page(QStringLiteral("highlight/HighlightPage.qml")), {}},
        {Routes::search, page(QStringLiteral("catalogue/SearchPage.qml")), {}},
        {Routes::books, page(QStringLiteral("catalogue/BooksPage.qml")), {}},
        {Routes::book, page(QStringLiteral("book/BookPage.qml")), {}},
        {Routes::read, page(QStringLiteral("read/ReadPage.qml")), {}},
        {Routes::readCollection, page(QStringLiteral("read/ReadCollectionPage.qml")), {}},
        {Routes::category, page(QStringLiteral("catalogue/CategoryPage.qml")), {}},
        {Routes::recommendation, page(QStringLiteral("catalogue/RecommendationPage.qml")), {}},
        {Routes::wishlist, page(QStringLiteral("wishlist/WishlistPage.qml")), {}},
        {Routes::profile, page(QStringLiteral("profile/ProfilePage.qml")), {}},
        {Routes::editProfile, page(QStringLiteral("account/EditProfilePage.qml")), {}},
        {Routes::kategoriMinat, page(QStringLiteral("account/KategoriMinatPage.qml")), {}},
        {Routes::resetPassword, page(QStringLiteral("account/ChangePasswordPage.qml")), {}},
        {Routes::faq, page(QStringLiteral("help/FAQPage.qml")), {}},
        {Routes::hapusAkun, page(QStringLiteral("account/HapusAkunPage.qml")), {}},
        {Routes::aboutApp, page(QStringLiteral("about/AboutAppPage.qml")), {}},
        {Routes::aboutLibrary, page(QStringLiteral("about/AboutLibraryPage.qml")), {}},
        {Routes::tataTertib, page(QStringLiteral("about/TataTertibPdfPage.qml")), {}},
        {Routes::transaksiDigital, page(QStringLiteral("transaksi/TransaksiDigitalPage.qml")), {}},
        {Routes::transaksiFisik, page(QStringLiteral("transaksi/TransaksiFisikPage.qml")), {}},
    };
}

}  // namespace

const QList<RouteDefinition> &AppRoutes::pages() {
    // A function-local static is initialised once, on the first call, and C++ makes that
    // initialisation thread-safe. The returned reference stays valid for the rest of the process.
    static const QList<RouteDefinition> table = buildTable();
    return table;
}

}  // namespace halora
