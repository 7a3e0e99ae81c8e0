#include "app_bootstrap.h"

#include "reader/screen_guard.h"

#include "shared/tinted_image_provider.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QStandardPaths>
#include <QThread>

#include "api/api_client.h"
#include "api/api_interceptor.h"
#include "api/image_network_factory.h"
#include "api/stream_response.h"
#include "constants/app_paths.h"
#include "constants/app_settings.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "routes/app_bindings.h"
#include "routes/app_routes.h"
#include "routes/screen_factory.h"
#include "session/library.h"
#include "session/session.h"
#include "sql/database_recovery_notice.h"
#include "sql/sql_helper.h"
#include "storage/book_file_service.h"
#include "storage/book_key_provider.h"
#include "storage/encrypted_book_store.h"
#include "storage/loan_seal.h"
#include "storage/secure_store.h"
#include "storage/shared_preferences_manager.h"
#include "theme/system_color_scheme.h"
#include "theme/theme_controller.h"

namespace halora {

namespace {
AppBootstrap *s_instance = nullptr;
}

AppBootstrap::AppBootstrap(Options options, QObject *parent)
    : QObject(parent), m_options(std::move(options)) {
    s_instance = this;
    AppAssets::setDataDir(m_options.dataDir);
    loadFonts(m_options.dataDir);

    // Session tokens and the book key live in the system keyring.
    if (!m_options.secureStore)
        m_secureStore = std::make_unique<KeychainSecureStore>(m_options.keyringService.isEmpty()
                                                                  ? AppSettings::applicationId()
                                                                  : m_options.keyringService);
    SecureStore *secure = m_options.secureStore ? m_options.secureStore : m_secureStore.get();
    m_preferences =
        m_options.preferencesFile.isEmpty()
            ? std::make_unique<SharedPreferencesManager>(secure)
            : std::make_unique<SharedPreferencesManager>(m_options.preferencesFile, secure);

    // The theme first, so the first frame already has colours; its stored mode is restored in
    // the background.
    m_systemScheme = std::make_unique<PlatformColorScheme>();
    m_theme = new ThemeController(*m_preferences, *m_systemScheme);
    ThemeController::setInstance(m_theme);
    keepForTheApplication(m_theme);

    m_messages = std::make_unique<Messages>(nullptr);
    Messages::setInstance(m_messages.get());
    m_messages->setColorSource([this]() -> std::optional<Messages::Colors> {
        if (!m_started || !ThemeController::instance())
            return std::nullopt;
        return messageColorsOf(ThemeController::instance()->colors());
    });
    // A damaged local database is replaced when it is first opened; the member is told once.
    announceDatabaseRecovery(SQLHelper::instance(), *m_messages);

    m_router = std::make_unique<Router>(AppRoutes::pages());
    Router::setInstance(m_router.get());

    m_apiClient = std::make_unique<APIClient>(AppSettings::serviceUrl(), *m_preferences);
    // A failed session renewal sends the member to sign in again, unless already there.
    m_apiClient->interceptor().setLogoutNavigation([this] {
        static const QStringList signIn = {Routes::authLibrary, Routes::authCariKode,
                                           Routes::authUser, Routes::authRegister, Routes::peminat};
        if (signIn.contains(m_router->currentRoute()))
            return;
        m_session->clear();
        m_library->clear();
        m_router->offAllNamed(Routes::authLibrary);
        // Said, so that being sent back does not look like a fault of the screen.
        m_messages->showSnackbarGagal(
            QStringLiteral("Sesi Anda telah berakhir. Silakan masuk kembali."));
    });

    // The offline book storage; books stream through the service client.
    m_bookKeys = std::make_unique<SecureStorageBookKeyProvider>(*secure);
    const QString booksDirectory = m_options.booksDirectory;
    m_bookStore = std::make_unique<EncryptedBookStore>(*m_bookKeys, [booksDirectory] {
        return booksDirectory.isEmpty() ? SQLHelper::applicationSupportDirectory() : booksDirectory;
    });
    APIClient *client = m_apiClient.get();
    m_bookFiles = new BookFileService(
        *m_bookStore, AppSettings::serviceUrl(),
        [client](QUrl url, StreamProgress progress) {
            return client->openStream(std::move(progress), url.toString());
        },
        [] { return QDir::tempPath(); });

    // The member's state for every screen, and the factory that hands it to their controllers.
    m_session = std::make_unique<Session>(*m_apiClient, *m_preferences, *m_messages);
    // The theme follows the member's campus.
    connect(m_session.get(), &Session::campusChanged, m_theme, &ThemeController::setTenantColor);
    m_loanSeal = std::make_unique<LoanSeal>(*m_bookKeys, SQLHelper::instance());
    BookFileService *files = m_bookFiles;
    m_library = std::make_unique<Library>(
        *m_apiClient, *m_session, SQLHelper::instance(), *m_loanSeal, *m_messages,
        [] { return QStandardPaths::writableLocation(QStandardPaths::CacheLocation); },
        [files](QString bookId) { return files->removeOffline(std::move(bookId)); });
    auto *screenGuard = new ScreenGuard(m_options.messenger, AppSettings::secureChannelName());
    ScreenFactory::Services services;
    services.client = m_apiClient.get();
    services.preferences = m_preferences.get();
    services.router = m_router.get();
    services.messages = m_messages.get();
    services.session = m_session.get();
    services.library = m_library.get();
    services.bookFiles = m_bookFiles;
    services.loanSeal = m_loanSeal.get();
    services.paymentPollInterval = m_options.paymentPollInterval;
    services.sql = &SQLHelper::instance();
    services.screenGuard = screenGuard;
    m_screens = std::make_unique<ScreenFactory>(services);

    keepForTheApplication(m_bookFiles);
    keepForTheApplication(screenGuard);
    AppBindings::start(m_bookFiles, m_session.get());
}

AppBootstrap::~AppBootstrap() {
    // Controllers go before the objects they may use.
    m_router.reset();
    m_screens.reset();
    m_library.reset();
    m_session.reset();
    // Deferred, so that a screen leaving with the application can finish its last frame.
    for (const QPointer<QObject> &object : std::as_const(m_applicationObjects))
        if (object)
            object->deleteLater();
    // Work a closed reader left running (its page texts being read or stored) finishes first:
    // resumed later, it would find the book store gone.
    for (QDeadlineTimer deadline(5000);
         m_bookStore && !m_bookStore->isIdle() && !deadline.hasExpired();) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    m_bookFiles = nullptr;
    Router::setInstance(nullptr);
    Messages::setInstance(nullptr);
    ThemeController::setInstance(nullptr);
    if (s_instance == this)
        s_instance = nullptr;
}

void AppBootstrap::keepForTheApplication(QObject *object) {
    // Screens reach these through QML, which must never collect them.
    QQmlEngine::setObjectOwnership(object, QQmlEngine::CppOwnership);
    m_applicationObjects.append(object);
}

AppBootstrap *AppBootstrap::instance() {
    return s_instance;
}

AppBootstrap *AppBootstrap::create(QQmlEngine *, QJSEngine *) {
    QQmlEngine::setObjectOwnership(s_instance, QQmlEngine::CppOwnership);
    return s_instance;
}

QUrl AppBootstrap::rootUrl() {
    return QUrl(QStringLiteral("qrc:/Halora/Main.qml"));
}

void AppBootstrap::attach(QQmlEngine *engine) {
    engine->addImportPath(QStringLiteral("qrc:/"));
    engine->addImageProvider(QStringLiteral("tinted"), new TintedImageProvider);
    // The engine does not own its factory, and may ask it for a manager as long as it lives:
    // one factory for the whole process.
    static ImageNetworkFactory images(
        QStandardPaths::writableLocation(QStandardPaths::CacheLocation));
    engine->setNetworkAccessManagerFactory(&images);
}

void AppBootstrap::start() {
    if (m_started)
        return;
    m_started = true;
    m_router->offAllNamed(Routes::splash);
}

void AppBootstrap::postponeUpdate() {
    guarded(this, keBerandaAtauMasuk(),
            [this](const QString &) { m_router->offAllNamed(Routes::authLibrary); });
}

Task<void> AppBootstrap::keBerandaAtauMasuk() {
    const QString key = QStringLiteral("isLogin");
    const std::optional<bool> isLogin = co_await m_preferences->readPref<bool>(key);
    m_router->offAllNamed(isLogin.value_or(false) ? Routes::navigator : Routes::authLibrary);
}

void AppBootstrap::loadFonts(const QString &dataDir) {
    const QDir fonts(dataDir + QStringLiteral("/assets/fonts"));
    const QStringList files = fonts.entryList({QStringLiteral("*.ttf")}, QDir::Files);
    for (const QString &file : files) {
        if (QFontDatabase::addApplicationFont(fonts.filePath(file)) < 0)
            qWarning("Could not load the font %s", qPrintable(file));
    }
    if (!files.isEmpty() && qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        QGuiApplication::setFont(QFont(QStringLiteral("Poppins")));
}

}  // namespace halora
