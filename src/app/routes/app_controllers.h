/*
 * Exposes application-wide controllers to QML as one singleton whose properties look up each type
 * in the ServiceRegistry on every read. Three properties have notify signals, raised when the
 * registry reports that an instance of that type was created. The others are CONSTANT, so bindings
 * do not re-read them. Nothing is cached here, so every read goes through the registry.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSEngine>
#include <QObject>
#include <QQmlEngine>
#include <utility>

#include "core/service_registry.h"
#include "presentation/auth/controller/auth_cari_kode_controller.h"
#include "presentation/auth/controller/auth_library_controller.h"
#include "presentation/auth/controller/auth_user_controller.h"
#include "presentation/book/controller/book_controller.h"
#include "presentation/index/controller/index_controller.h"
#include "presentation/koleksi/controller/buku_saya_controller.h"
#include "presentation/profile/controller/profile_controller.h"
#include "presentation/read/controller/read_controller.h"
#include "presentation/splash/controller/splash_controller.h"
#include "presentation/wishlist/controller/wishlist_controller.h"

namespace halora {

// Typed access to the application-wide controllers for screens. Reading a property creates its
// controller when needed. When something else re-creates a disposed controller, the change is
// announced so that screens bind to the new one; a disposal alone is not announced, since
// re-reading then would build a controller nobody asked for.
class AppControllers : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(
        halora::IndexController *indexController READ indexController NOTIFY indexControllerChanged)
    Q_PROPERTY(halora::ProfileController *profileController READ profileController NOTIFY
                   profileControllerChanged)
    Q_PROPERTY(halora::WishlistController *wishlistController READ wishlistController NOTIFY
                   wishlistControllerChanged)
    // Route controllers: found (or created) in the registry when a screen asks for them.
    Q_PROPERTY(halora::SplashController *splashController READ splashController CONSTANT)
    Q_PROPERTY(
        halora::AuthLibraryController *authLibraryController READ authLibraryController CONSTANT)
    Q_PROPERTY(
        halora::AuthCariKodeController *authCariKodeController READ authCariKodeController CONSTANT)
    Q_PROPERTY(halora::AuthUserController *authUserController READ authUserController CONSTANT)
    Q_PROPERTY(halora::BookController *bookController READ bookController CONSTANT)
    Q_PROPERTY(halora::BukuSayaController *bukuSayaController READ bukuSayaController CONSTANT)
    Q_PROPERTY(halora::ReadController *readController READ readController CONSTANT)
    Q_PROPERTY(halora::ScreenGuard *screenGuard READ screenGuard CONSTANT)
public:
    explicit AppControllers(QObject *parent) : QObject(parent) {
        // The connection is made only if a registry exists when this object is built. Without one,
        // no change is ever announced.
        if (ServiceRegistry *registry = ServiceRegistry::instance())
            connect(registry, &ServiceRegistry::instanceCreated, this, &AppControllers::announce);
    }
    // The factory the QML engine calls for the singleton; the instance it builds has no parent.
    static AppControllers *create(QQmlEngine *, QJSEngine *) { return new AppControllers(nullptr); }

    // Each getter returns whatever the registry's find gives for that type, or nullptr when there
    // is no registry.
    IndexController *indexController() { return find<IndexController>(); }
    ProfileController *profileController() { return find<ProfileController>(); }
    WishlistController *wishlistController() { return find<WishlistController>(); }
    // These back CONSTANT properties, so a screen binding keeps the controller it read first, even
    // if the registry later holds another.
    SplashController *splashController() { return find<SplashController>(); }
    AuthLibraryController *authLibraryController() { return find<AuthLibraryController>(); }
    AuthCariKodeController *authCariKodeController() { return find<AuthCariKodeController>(); }
    AuthUserController *authUserController() { return find<AuthUserController>(); }
    BookController *bookController() { return find<BookController>(); }
    BukuSayaController *bukuSayaController() { return find<BukuSayaController>(); }
    ReadController *readController() { return find<ReadController>(); }
    ScreenGuard *screenGuard() { return find<ScreenGuard>(); }

signals:
    void indexControllerChanged();
    void profileControllerChanged();
    void wishlistControllerChanged();

private:
    // Compares the created type's registry name with the names of the three notifying types. The
    // checks are independent, and a name of any other type is ignored.
    void announce(const QString &name) {
        if (name == ServiceRegistry::nameOf<IndexController>())
            emit indexControllerChanged();
        if (name == ServiceRegistry::nameOf<ProfileController>())
            emit profileControllerChanged();
        if (name == ServiceRegistry::nameOf<WishlistController>())
            emit wishlistControllerChanged();
    }

    template <class T>
    static T *find() {
        // The registry is fetched on every call rather than stored, so a registry set up after
        // this object still serves the getters.
        ServiceRegistry *registry = ServiceRegistry::instance();
        return registry ? registry->find<T>() : nullptr;
    }
};

}  // namespace halora
