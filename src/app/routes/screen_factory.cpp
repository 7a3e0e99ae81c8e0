/*
 * Builds the controller for each screen from one Services bundle and hands it back already tied to
 * its page. Each factory method news a controller, gives it the services it needs and passes it
 * through adopt. adopt pins ownership to C++, parents the controller to the page, calls onClose as
 * the page is destroyed and, unless told otherwise, calls onInit. The reader screens go through
 * reader, which packs session, library, preferences and loan seal access into hooks. Every service
 * dereferenced with * must be non-null when the method runs.
 */
#include "routes/screen_factory.h"

#include <QPointer>
#include <QQmlEngine>

#include "core/guarded_task.h"
#include "presentation/account/controller/change_password_controller.h"
#include "presentation/account/controller/edit_profile_controller.h"
#include "presentation/account/controller/hapus_akun_controller.h"
#include "presentation/account/controller/kategori_minat_controller.h"
#include "presentation/auth/controller/auth_cari_kode_controller.h"
#include "presentation/auth/controller/auth_library_controller.h"
#include "presentation/auth/controller/auth_user_controller.h"
#include "presentation/auth/controller/fakultas_options.h"
#include "presentation/book/controller/book_controller.h"
#include "presentation/buku_saya/controller/buku_saya_controller.h"
#include "presentation/help/controller/faq_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/peminat/controller/peminat_controller.h"
#include "presentation/profile/controller/profile_controller.h"
#include "presentation/read/controller/read_controller.h"
#include "presentation/splash/controller/splash_controller.h"
#include "presentation/statistik/controller/statistik_controller.h"
#include "presentation/token/controller/buy_token_controller.h"
#include "presentation/token/controller/token_controller.h"
#include "presentation/token/controller/topup_detail_controller.h"
#include "presentation/transaksi/controller/transaksi_controllers.h"
#include "presentation/wishlist/controller/wishlist_controller.h"
#include "session/library.h"
#include "session/session.h"
#include "sql/sql_helper.h"
#include "storage/book_file_service.h"
#include "storage/loan_seal.h"
#include "storage/session_keys.h"
#include "storage/shared_preferences_manager.h"
#include "utils/formatting.h"

namespace halora {

namespace {

// Completes at once when the book service is gone; otherwise it waits until the offline copy of
// bookId is removed. Because the QPointer is taken by value, the check still works after the
// caller returns.
Task<void> removeBook(QPointer<BookFileService> books, QString bookId) {
    if (books)
        co_await books->removeOffline(bookId);
}

// Completes at once when the library no longer exists, instead of touching it.
Task<void> settledOf(QPointer<Library> library) {
    if (library)
        co_await library->whenSettled();
}

}  // namespace

// Services is taken by value and kept; each factory method reads it through a const reference.
ScreenFactory::ScreenFactory(Services services, QObject *parent)
    : QObject(parent), m_services(services) {}

template <class T>
T *ScreenFactory::adopt(T *controller, QObject *page, bool init) {
    // QML reads the controller through the page; it must never collect it on its own.
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    // Without a page, the controller gets no parent and no onClose connection.
    if (page) {
        controller->setParent(page);
        // The page is going away and its children follow: the controller closes first, while
        // everything it uses is still there.
        QPointer<T> guard(controller);
        // QObject emits destroyed before it deletes its children, so the controller still exists
        // when this runs. The controller is also the connection's context, and the QPointer guards
        // the call as well.
        connect(page, &QObject::destroyed, controller, [guard] {
            if (guard)
                guard->onClose();
        });
    }
    // onInit runs after parenting, so the controller already sits under its page when it starts.
    if (init)
        controller->onInit();
    return controller;
}

SplashController *ScreenFactory::splash(QObject *page) {
    const Services &s = m_services;
    auto *controller = new SplashController(*s.client, *s.preferences, *s.router);
    QPointer<Session> session(s.session);
    // The session may be destroyed first; the validation is then dropped rather than written to a
    // dead object.
    controller->setOnValidated([session](const AuthValidate &validation) {
        if (session)
            session->setValidation(validation);
    });
    return adopt(controller, page);
}

AuthLibraryController *ScreenFactory::authLibrary(QObject *page) {
    const Services &s = m_services;
    return adopt(new AuthLibraryController(*s.client, *s.preferences, *s.router, *s.session), page);
}

AuthCariKodeController *ScreenFactory::authCariKode(QObject *page) {
    const Services &s = m_services;
    return adopt(new AuthCariKodeController(*s.client, *s.router), page);
}

AuthUserController *ScreenFactory::authUser(QObject *page) {
    const Services &s = m_services;
    return adopt(
        new AuthUserController(*s.client, *s.preferences, *s.router, *s.session, *s.library), page);
}

IndexController *ScreenFactory::index(QObject *page) {
    const Services &s = m_services;
    return adopt(new IndexController(*s.client, *s.session, *s.library, *s.messages), page);
}

IndexController *ScreenFactory::highlight(QObject *page) {
    const Services &s = m_services;
    // Created without onInit; reloadHighlight runs instead, after the controller has been
    // parented.
    auto *controller =
        adopt(new IndexController(*s.client, *s.session, *s.library, *s.messages), page, false);
    controller->reloadHighlight();
    return controller;
}

BukuSayaController *ScreenFactory::bukuSaya(QObject *page) {
    const Services &s = m_services;
    return adopt(new BukuSayaController(*s.client, *s.session, *s.library, *s.messages), page);
}

ProfileController *ScreenFactory::profile(QObject *page) {
    const Services &s = m_services;
    return adopt(new ProfileController(*s.client, *s.preferences, *s.router, *s.messages,
                                       *s.session, *s.library),
                 page);
}

WishlistController *ScreenFactory::wishlist(QObject *page) {
    return adopt(new WishlistController(*m_services.library), page);
}

BookController *ScreenFactory::book(QObject *page, const QString &holdingId) {
    const Services &s = m_services;
    auto *controller =
        new BookController(*s.client, *s.router, *s.messages, *s.session, *s.library);
    // Set before adopt, so onInit already sees the holding.
    controller->setHoldingId(holdingId);
    return adopt(controller, page);
}

namespace {

// The preferences live as long as the application.
Task<QString> storedMember(SharedPreferencesManager *preferences) {
    // A null preferences object and an unset idUser both give an empty string.
    if (!preferences)
        co_return QString();
    const std::optional<QString> member =
        co_await preferences->readPref<QString>(SessionKeys::idUser);
    co_return member.value_or(QString());
}

}  // namespace

ReadController *ScreenFactory::read(QObject *page, const QString &bookId, bool sample) {
    // Catalogue reading: the id is a book id, sample is taken as passed, and there is no
    // collection id.
    return reader(page,
                  ReadController::Arguments{bookId, sample, ReadController::Source::catalogue, {}});
}

ReadController *ScreenFactory::readCollection(QObject *page, const QString &asset,
                                              const QString &type, const QString &bukuId) {
    // Only the exact type "sample" opens a sample. Any other type, including an empty one, reads
    // the full asset.
    return reader(page, ReadController::Arguments{asset, type == QLatin1String("sample"),
                                                  ReadController::Source::collection, bukuId});
}

ReadController *ScreenFactory::offlineRead(QObject *page, const QString &bookId) {
    // Device reading never opens a sample and has no collection id.
    return reader(page,
                  ReadController::Arguments{bookId, false, ReadController::Source::device, {}});
}

ReadController *ScreenFactory::reader(QObject *page, ReadController::Arguments arguments) {
    const Services &s = m_services;
    QPointer<Session> session(s.session);
    QPointer<Library> library(s.library);
    SharedPreferencesManager *preferences = s.preferences;
    ReadController::Hooks hooks;
    // Taken when the book opens: progress saved as the window closes still has its owner.
    hooks.memberId = [session, member = s.session->memberId()] {
        return member.isEmpty() && session ? session->memberId() : member;
    };
    // storedMember returns an empty id when preferences is null.
    hooks.storedMemberId = [preferences] { return storedMember(preferences); };
    hooks.reloadCollections = [library] {
        if (library)
            library->synchronizeInBackground();
    };
    hooks.collectionSettled = [library] { return settledOf(library); };
    hooks.reloadMyBooksQuietly = [library] {
        // Started in the background through guarded; the result is not awaited and no error
        // handler is given.
        if (library)
            guarded(library.data(), library->reloadLocalRows(), {});
    };
    hooks.supportDirectory = [] { return SQLHelper::applicationSupportDirectory(); };
    // Without a loan seal, trustedRow stays as Hooks default-constructs it.
    if (LoanSeal *seal = s.loanSeal)
        hooks.trustedRow = [seal](QString member, QString bookId) {
            return seal->memberRow(std::move(member), std::move(bookId));
        };
    hooks.preferences = preferences;
    // screenGuard is passed as a pointer, unlike the dereferenced services, so it may be null
    // here.
    return adopt(new ReadController(*s.client, *s.bookFiles, *s.sql, *s.messages, s.screenGuard,
                                    std::move(hooks), std::move(arguments)),
                 page);
}

OfflinePageController *ScreenFactory::offline(QObject *page) {
    const Services &s = m_services;
    OfflinePageController::Hooks hooks;
    // rows is set only when a loan seal exists.
    if (LoanSeal *seal = s.loanSeal)
        hooks.rows = [seal](QString member) { return seal->memberRows(std::move(member)); };
    return adopt(new OfflinePageController(*s.client, *s.sql, *s.bookFiles, *s.preferences,
                                           *s.router, std::move(hooks)),
                 page);
}

AboutLibraryController *ScreenFactory::aboutLibrary(QObject *page) {
    const Services &s = m_services;
    return adopt(new AboutLibraryController(*s.client, *s.preferences, *s.messages), page);
}

DocumentController *ScreenFactory::document(QObject *page, const QString &assetId) {
    return adopt(new DocumentController(*m_services.client, assetId), page);
}

SearchPageController *ScreenFactory::search(QObject *page) {
    const Services &s = m_services;
    return adopt(new SearchPageController(*s.client, *s.session, *s.messages, *s.preferences),
                 page);
}

CategoryController *ScreenFactory::category(QObject *page, const QString &kategoriId,
                                            const QString &nama) {
    const Services &s = m_services;
    return adopt(new CategoryController(*s.client, *s.session, *s.messages, kategoriId, nama),
                 page);
}

BooksController *ScreenFactory::books(QObject *page) {
    const Services &s = m_services;
    return adopt(new BooksController(*s.client, *s.session, *s.messages), page);
}

RecommendationController *ScreenFactory::recommendation(QObject *page) {
    const Services &s = m_services;
    return adopt(new RecommendationController(*s.client, *s.session, *s.messages), page);
}

TokenController *ScreenFactory::token(QObject *page) {
    const Services &s = m_services;
    return adopt(new TokenController(*s.client, *s.messages, *s.session), page);
}

BuyTokenController *ScreenFactory::buyToken(QObject *page) {
    const Services &s = m_services;
    return adopt(new BuyTokenController(*s.client, *s.messages, *s.router), page);
}

TopupDetailController *ScreenFactory::topupDetail(QObject *page, const QString &topupId) {
    const Services &s = m_services;
    TopupDetailController::Timing timing;
    // Only the poll interval comes from the services; the other Timing fields keep their defaults.
    timing.pollInterval = s.paymentPollInterval;
    return adopt(
        new TopupDetailController(*s.client, *s.messages, *s.router, *s.session, topupId, timing),
        page);
}

TransaksiDigitalController *ScreenFactory::transaksiDigital(QObject *page) {
    return adopt(new TransaksiDigitalController(*m_services.client, *m_services.messages), page);
}

TransaksiFisikController *ScreenFactory::transaksiFisik(QObject *page) {
    return adopt(new TransaksiFisikController(*m_services.client, *m_services.messages), page);
}

StatistikController *ScreenFactory::statistik(QObject *page) {
    return adopt(new StatistikController(*m_services.client), page);
}

FAQController *ScreenFactory::faq(QObject *page) {
    return adopt(new FAQController(*m_services.client, *m_services.messages), page);
}

AuthUserController *ScreenFactory::authRegister(QObject *page) {
    const Services &s = m_services;
    // A new member starts from an empty form: nothing of the last member is filled in.
    return adopt(
        new AuthUserController(*s.client, *s.preferences, *s.router, *s.session, *s.library), page,
        false);
}

FakultasOptions *ScreenFactory::fakultasOptions(QObject *block, const QString &campusId) {
    const Services &s = m_services;
    // Parented to the block that shows the options rather than to a page, so onClose runs when
    // that block is destroyed.
    return adopt(new FakultasOptions(*s.client, *s.preferences, campusId), block);
}

PeminatController *ScreenFactory::peminat(QObject *page) {
    const Services &s = m_services;
    // The link launcher is a lambda that forwards each link to launchUrl.
    return adopt(new PeminatController(*s.client, *s.messages, *s.router,
                                       [](const QString &link) { return launchUrl(link); }),
                 page);
}

EditProfileController *ScreenFactory::editProfile(QObject *page) {
    const Services &s = m_services;
    return adopt(new EditProfileController(*s.client, *s.messages, *s.router, *s.session), page);
}

ChangePasswordController *ScreenFactory::changePassword(QObject *page) {
    const Services &s = m_services;
    return adopt(new ChangePasswordController(*s.client, *s.preferences, *s.messages, *s.router),
                 page);
}

KategoriMinatController *ScreenFactory::kategoriMinat(QObject *page) {
    const Services &s = m_services;
    return adopt(new KategoriMinatController(*s.client, *s.messages, *s.router, *s.session), page);
}

HapusAkunController *ScreenFactory::hapusAkun(QObject *page) {
    const Services &s = m_services;
    QPointer<BookFileService> books(s.bookFiles);
    // The eraser removes offline books through removeBook, which checks books on each call.
    // Erasing after the book service is gone therefore skips the file removal.
    MemberDataEraser eraser(*s.preferences, *s.sql,
                            [books](QString bookId) { return removeBook(books, bookId); });
    return adopt(new HapusAkunController(*s.client, *s.messages, *s.router, *s.session, *s.library,
                                         std::move(eraser)),
                 page);
}

}  // namespace halora
