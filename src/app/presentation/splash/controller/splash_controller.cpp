#include "presentation/splash/controller/splash_controller.h"

#include <QTimer>

#include "api/endpoints.h"
#include "constants/app_info.h"
#include "core/guarded_task.h"
#include "core/router.h"
#include "core/routes.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

SplashController::SplashController(APIClient &client, SharedPreferencesManager &preferences,
                                   Router &router, QObject *parent)
    : Controller(parent), m_client(client), m_preferences(preferences), m_router(router) {}

SplashController::~SplashController() {
    // A reply still on its way must not land in a controller that is gone.
    ++m_attempt;
}

void SplashController::onInit() {
    start();
}

void SplashController::start() {
    // jalankan() turns every failure into the dialog itself; the helper only logs.
    guarded(this, jalankan(), [this](const QString &) { showFailureDialog(); });
}

bool SplashController::checkUpdateStatus(const AuthValidate &validation) {
    const int local = AppInfo::current().versionCode.value_or(0);
    const std::optional<Versions> versions = validation.version();
    const std::optional<Version> windows = versions ? versions->windows() : std::nullopt;
    const std::optional<qint64> remote = windows ? windows->versionCode() : std::nullopt;
    return remote && local < *remote;
}

void SplashController::reload() {
    setDialogGagal(false);
    start();
}

void SplashController::modeOffline() {
    setDialogGagal(false);
    m_router.offAllNamed(Routes::offline);
}

Task<void> SplashController::jalankan() {
    const int attempt = ++m_attempt;
    QPointer<SplashController> self(this);
    // A signed-in member's keyring may ask to be unlocked first, which takes the member's time:
    // the check's time limit starts once it answered, and a keyring that stays locked is said
    // as such, not as a service under maintenance.
    bool keyringLocked = false;
    try {
        const std::optional<bool> isLogin =
            co_await m_preferences.readPref<bool>(QStringLiteral("isLogin"));
        if (isLogin.value_or(false))
            co_await m_preferences.getTokens();
    } catch (const SessionStoreError &) {
        keyringLocked = true;
    }
    if (!self || attempt != m_attempt)
        co_return;
    setKeyringLocked(keyringLocked);
    if (keyringLocked) {
        showFailureDialog();
        emit decided();
        co_return;
    }
    QPointer<CancelToken> cancel = new CancelToken;
    cancel->setParent(this);
    // When the limit passes, the decision ends in the failure dialog and a later reply is
    // ignored.
    QTimer::singleShot(timeLimitMs, cancel, [this, attempt, cancel] {
        if (attempt != m_attempt)
            return;
        ++m_attempt;
        cancel->cancel();
        showFailureDialog();
        emit decided();
    });
    bool failed = false;
    try {
        co_await putuskanTujuan(attempt, cancel);
    } catch (...) {
        failed = true;
    }
    if (!self)
        co_return;
    if (cancel)
        cancel->deleteLater();
    if (attempt != m_attempt)
        co_return;
    if (failed)
        showFailureDialog();
    emit decided();
}

Task<void> SplashController::putuskanTujuan(int attempt, QPointer<CancelToken> cancel) {
    QPointer<SplashController> self(this);
    const APIResponse<AuthValidate> response = co_await endpoints::authValidate(m_client, cancel);
    if (!self || attempt != m_attempt)
        co_return;
    if (!response.data) {
        if (response.error && response.error->isConnectionError())
            showFailureDialog();
        else
            m_router.offAllNamed(Routes::authLibrary);
        co_return;
    }
    m_validation = *response.data;
    if (m_onValidated)
        m_onValidated(*response.data);
    if (checkUpdateStatus(*response.data)) {
        m_router.offAllNamed(Routes::update);
        co_return;
    }
    const QString isLoginKey = QStringLiteral("isLogin");
    const std::optional<bool> isLogin = co_await m_preferences.readPref<bool>(isLoginKey);
    if (!self || attempt != m_attempt)
        co_return;
    m_router.offAllNamed(isLogin.value_or(false) ? Routes::navigator : Routes::authLibrary);
}

void SplashController::showFailureDialog() {
    setDialogGagal(true);
}

void SplashController::setKeyringLocked(bool locked) {
    if (m_keyringLocked == locked)
        return;
    m_keyringLocked = locked;
    emit dialogGagalChanged();
}

void SplashController::setDialogGagal(bool shown) {
    if (m_dialogGagal == shown)
        return;
    m_dialogGagal = shown;
    emit dialogGagalChanged();
}

}  // namespace halora
