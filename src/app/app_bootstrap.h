#pragma once

#include <QtQml/qqmlregistration.h>
#include <QJSEngine>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QQmlEngine>
#include <QString>
#include <memory>
#include "core/task.h"

#include "routes/screen_factory.h"
#include "session/library.h"
#include "session/session.h"

class QQmlEngine;

namespace halora {

class APIClient;
class BookFileService;
class BookKeyProvider;
class ChannelMessenger;
class EncryptedBookStore;
class SecureStore;
class Messages;
class Library;
class LoanSeal;
class Router;
class ScreenFactory;
class Session;
class SharedPreferencesManager;
class SystemColorScheme;
class ThemeController;

// Builds the application's process-wide objects in start-up order and hands them to QML.
class AppBootstrap : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(App)
    QML_SINGLETON
    Q_PROPERTY(halora::Session *session READ session CONSTANT)
    Q_PROPERTY(halora::Library *library READ library CONSTANT)
    Q_PROPERTY(halora::ScreenFactory *screens READ screens CONSTANT)
public:
    struct Options {
        QString dataDir;
        ChannelMessenger *messenger = nullptr;
        // Tests use their own preferences file; empty means the per-user store.
        QString preferencesFile;
        // Where books are kept; empty means the application-support folder.
        QString booksDirectory;
        // The keyring's service name for the tokens and the book key; empty means the
        // application id. Tests use their own, so that they never touch a member's session.
        QString keyringService;
        // A keyring of the caller's (tests); null means the system keyring.
        SecureStore *secureStore = nullptr;
        // Milliseconds between checks of a payment that waits; tests shorten it.
        int paymentPollInterval = 5000;
    };

    explicit AppBootstrap(Options options, QObject *parent = nullptr);
    ~AppBootstrap() override;

    static AppBootstrap *instance();
    static AppBootstrap *create(QQmlEngine *, QJSEngine *);

    // Prepares `engine` to load the root screen; returns the URL to load.
    static QUrl rootUrl();
    void attach(QQmlEngine *engine);

    Router &router() { return *m_router; }
    Messages &messages() { return *m_messages; }
    ThemeController &theme() { return *m_theme; }
    SharedPreferencesManager &preferences() { return *m_preferences; }
    ChannelMessenger *messenger() const { return m_options.messenger; }
    BookFileService &bookFiles() { return *m_bookFiles; }
    APIClient &apiClient() { return *m_apiClient; }
    Session *session() const { return m_session.get(); }
    Library *library() const { return m_library.get(); }
    ScreenFactory *screens() const { return m_screens.get(); }

    // Called by the root screen once it can show routes: opens the first one.
    Q_INVOKABLE void start();
    // "Perbarui Nanti" of the update screen: home when signed in, else sign-in.
    Q_INVOKABLE void postponeUpdate();

private:
    Task<void> keBerandaAtauMasuk();
    static void loadFonts(const QString &dataDir);
    // An object that lives as long as the application; it goes when the application closes.
    void keepForTheApplication(QObject *object);

    Options m_options;
    QList<QPointer<QObject>> m_applicationObjects;
    std::unique_ptr<SharedPreferencesManager> m_preferences;
    std::unique_ptr<SystemColorScheme> m_systemScheme;
    std::unique_ptr<Messages> m_messages;
    std::unique_ptr<Router> m_router;
    std::unique_ptr<SecureStore> m_secureStore;
    std::unique_ptr<APIClient> m_apiClient;
    std::unique_ptr<BookKeyProvider> m_bookKeys;
    std::unique_ptr<EncryptedBookStore> m_bookStore;
    BookFileService *m_bookFiles = nullptr;
    std::unique_ptr<LoanSeal> m_loanSeal;
    std::unique_ptr<Session> m_session;
    std::unique_ptr<Library> m_library;
    std::unique_ptr<ScreenFactory> m_screens;
    ThemeController *m_theme = nullptr;
    bool m_started = false;
};

}  // namespace halora
