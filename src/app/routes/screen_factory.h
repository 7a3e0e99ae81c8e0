#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include "presentation/about/controller/about_library_controller.h"
#include "presentation/about/controller/document_controller.h"
#include "presentation/auth/controller/auth_cari_kode_controller.h"
#include "presentation/auth/controller/auth_library_controller.h"
#include "presentation/auth/controller/auth_user_controller.h"
#include "presentation/book/controller/book_controller.h"
#include "presentation/buku_saya/controller/buku_saya_controller.h"
#include "presentation/catalogue/controller/books_controller.h"
#include "presentation/catalogue/controller/category_controller.h"
#include "presentation/catalogue/controller/recommendation_controller.h"
#include "presentation/catalogue/controller/search_page_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/offline/controller/offline_page_controller.h"
#include "presentation/profile/controller/profile_controller.h"
#include "presentation/read/controller/read_controller.h"
#include "presentation/splash/controller/splash_controller.h"
#include "presentation/wishlist/controller/wishlist_controller.h"

namespace halora {

class APIClient;
class AuthCariKodeController;
class AuthLibraryController;
class AuthUserController;
class ChangePasswordController;
class EditProfileController;
class FakultasOptions;
class HapusAkunController;
class KategoriMinatController;
class PeminatController;
class BookController;
class BookFileService;
class BuyTokenController;
class FAQController;
class BukuSayaController;
class IndexController;
class Library;
class LoanSeal;
class Messages;
class ProfileController;
class ReadController;
class Router;
class ScreenGuard;
class Session;
class SharedPreferencesManager;
class SplashController;
class SQLHelper;
class StatistikController;
class TokenController;
class TopupDetailController;
class TransaksiDigitalController;
class TransaksiFisikController;
class WishlistController;

// Builds each screen's controller for the page that shows it, with the application's services
// and the page's own inputs. The page is the controller's parent: the controller lives and dies
// with its page, and no screen ever looks another screen's controller up.
class ScreenFactory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created at start-up")
public:
    struct Services {
        APIClient *client = nullptr;
        SharedPreferencesManager *preferences = nullptr;
        Router *router = nullptr;
        Messages *messages = nullptr;
        Session *session = nullptr;
        Library *library = nullptr;
        BookFileService *bookFiles = nullptr;
        LoanSeal *loanSeal = nullptr;
        // Milliseconds between checks of a payment that waits.
        int paymentPollInterval = 5000;
        SQLHelper *sql = nullptr;
        ScreenGuard *screenGuard = nullptr;
    };

    explicit ScreenFactory(Services services, QObject *parent = nullptr);

    Q_INVOKABLE halora::SplashController *splash(QObject *page);
    Q_INVOKABLE halora::AuthLibraryController *authLibrary(QObject *page);
    Q_INVOKABLE halora::AuthCariKodeController *authCariKode(QObject *page);
    // Sign-in to the campus chosen on the code screen.
    Q_INVOKABLE halora::AuthUserController *authUser(QObject *page);
    Q_INVOKABLE halora::IndexController *index(QObject *page);
    // The promotions of the home, paged, for the highlight screen.
    Q_INVOKABLE halora::IndexController *highlight(QObject *page);
    Q_INVOKABLE halora::BukuSayaController *bukuSaya(QObject *page);
    Q_INVOKABLE halora::ProfileController *profile(QObject *page);
    Q_INVOKABLE halora::WishlistController *wishlist(QObject *page);
    // `holdingId` is the catalogue entry (holding) the book screen opens with.
    Q_INVOKABLE halora::BookController *book(QObject *page, const QString &holdingId);
    Q_INVOKABLE halora::ReadController *read(QObject *page, const QString &bookId, bool sample);
    // A book of the member's collection: `asset` is the member's book id, `type` "sample" limits
    // it to its sample pages, `bukuId` the catalogue book the reports are about.
    Q_INVOKABLE halora::ReadController *readCollection(QObject *page, const QString &asset,
                                                       const QString &type, const QString &bukuId);
    // The copy stored on the device, without the service.
    Q_INVOKABLE halora::ReadController *offlineRead(QObject *page, const QString &bookId);
    Q_INVOKABLE halora::OfflinePageController *offline(QObject *page);
    Q_INVOKABLE halora::AboutLibraryController *aboutLibrary(QObject *page);
    // A public document of the service, fetched into memory for the viewer.
    Q_INVOKABLE halora::DocumentController *document(QObject *page, const QString &assetId);
    Q_INVOKABLE halora::SearchPageController *search(QObject *page);
    // The campus category `kategoriId`, titled `nama`.
    Q_INVOKABLE halora::CategoryController *category(QObject *page, const QString &kategoriId,
                                                     const QString &nama);
    Q_INVOKABLE halora::BooksController *books(QObject *page);
    Q_INVOKABLE halora::RecommendationController *recommendation(QObject *page);

    Q_INVOKABLE halora::TokenController *token(QObject *page);
    Q_INVOKABLE halora::BuyTokenController *buyToken(QObject *page);
    // The payment `topupId`, followed until it ends.
    Q_INVOKABLE halora::TopupDetailController *topupDetail(QObject *page, const QString &topupId);
    Q_INVOKABLE halora::TransaksiDigitalController *transaksiDigital(QObject *page);
    Q_INVOKABLE halora::TransaksiFisikController *transaksiFisik(QObject *page);
    Q_INVOKABLE halora::StatistikController *statistik(QObject *page);
    Q_INVOKABLE halora::FAQController *faq(QObject *page);

    // Registration with the campus chosen on the code screen.
    Q_INVOKABLE halora::AuthUserController *authRegister(QObject *page);
    // The faculties of the campus `campusId`, or of the member's stored library when empty.
    Q_INVOKABLE halora::FakultasOptions *fakultasOptions(QObject *block, const QString &campusId);
    Q_INVOKABLE halora::PeminatController *peminat(QObject *page);
    Q_INVOKABLE halora::EditProfileController *editProfile(QObject *page);
    Q_INVOKABLE halora::ChangePasswordController *changePassword(QObject *page);
    Q_INVOKABLE halora::KategoriMinatController *kategoriMinat(QObject *page);
    Q_INVOKABLE halora::HapusAkunController *hapusAkun(QObject *page);

private:
    template <class T>
    T *adopt(T *controller, QObject *page, bool init = true);
    ReadController *reader(QObject *page, ReadController::Arguments arguments);

    Services m_services;
};

}  // namespace halora
