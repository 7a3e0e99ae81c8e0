#pragma once

#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <functional>
#include <optional>
#include "core/task.h"

#include "api/records/shared_records.h"
#include "core/controller.h"

namespace halora {

class APIClient;
class CancelToken;
class Router;
class SharedPreferencesManager;

// Decides where the user goes first by asking the service whether the stored session is valid:
// sign-in, the update screen, the home shell, or a failure dialog offering a retry or offline
// reading.
class SplashController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(bool dialogGagal READ dialogGagal NOTIFY dialogGagalChanged)
    // The failure is the keyring's: locked or out of reach, with the session kept in it.
    Q_PROPERTY(bool keyringLocked READ keyringLocked NOTIFY dialogGagalChanged)
public:
    static constexpr int timeLimitMs = 12000;

    SplashController(APIClient &client, SharedPreferencesManager &preferences, Router &router,
                     QObject *parent = nullptr);
    ~SplashController() override;

    void onInit() override;
    // Whether the service reports a newer build of this platform than the running one.
    static bool checkUpdateStatus(const AuthValidate &validation);

    bool dialogGagal() const { return m_dialogGagal; }
    bool keyringLocked() const { return m_keyringLocked; }
    // The last successful validation (the About screen shows its release date).
    const std::optional<AuthValidate> &validation() const { return m_validation; }
    // Hands every successful validation on (to the app-wide session).
    void setOnValidated(std::function<void(const AuthValidate &)> handler) {
        m_onValidated = std::move(handler);
    }

    // "Muat Ulang": closes the dialog and decides again.
    Q_INVOKABLE void reload();
    // "Mode Offline".
    Q_INVOKABLE void modeOffline();

signals:
    void dialogGagalChanged();
    // The decision finished (tests wait for it).
    void decided();

private:
    void start();
    Task<void> jalankan();
    Task<void> putuskanTujuan(int attempt, QPointer<CancelToken> cancel);
    void showFailureDialog();
    void setKeyringLocked(bool locked);
    void setDialogGagal(bool shown);

    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    Router &m_router;
    std::optional<AuthValidate> m_validation;
    std::function<void(const AuthValidate &)> m_onValidated;
    bool m_keyringLocked = false;
    bool m_dialogGagal = false;
    // Each decision has its number; a reply for an older one (after the time limit) is ignored.
    int m_attempt = 0;
};

}  // namespace halora
