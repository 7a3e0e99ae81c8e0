/*
 * Runs the login, forgotten-password and registration forms for the campus chosen on the code
 * screen, which is read from the session once, at construction. Each form keeps its own button
 * state, error flag and message; every field setter judges its forms again and emits stateChanged.
 * The submit wrappers guard their coroutines, so anything thrown becomes that form's error. A
 * login by an "Anggota" stores the session in preferences, clears Session and Library and replaces
 * the navigation with the navigator; a registration clears the forms and emits registered.
 */
#include "presentation/auth/controller/auth_user_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/router.h"
#include "core/routes.h"
#include "presentation/auth/controller/auth_library_controller.h"
#include "presentation/auth/controller/perguruan_tinggi.h"
#include "presentation/auth/controller/register_rules.h"
#include "session/library.h"
#include "session/session.h"
#include "storage/shared_preferences_manager.h"
#include "utils/formatting.h"
#include "utils/hash_string.h"

namespace halora {

namespace {

QString failureMessage(const std::optional<APIError> &error) {
    // A connection error gets fixed text; otherwise the service's message, or a null string when
    // there is no error.
    if (error && error->isConnectionError())
        return QStringLiteral("Kesalahan koneksi");
    return error ? error->message() : QString();
}

}  // namespace

AuthUserController::AuthUserController(APIClient &client, SharedPreferencesManager &preferences,
                                       Router &router, Session &session, Library &library,
                                       QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_preferences(preferences)
    , m_router(router)
    , m_session(session)
    , m_library(library)
    , m_campus(session.chosenCampus()) {
    connect(&m_akademik, &ProfilAkademikInput::changed, this,
            &AuthUserController::onRegisterFormChange);
}

void AuthUserController::onInit() {
    guarded(this, prefill(), {});
}

Task<void> AuthUserController::prefill() {
    QPointer<AuthUserController> self(this);
    const QString key = QStringLiteral("username");
    const std::optional<QString> stored = co_await m_preferences.readPref<QString>(key);
    // A stored username never overwrites one the user typed while the read was pending.
    if (!self || !stored || !m_username.isEmpty())
        co_return;
    m_username = *stored;
    emit fieldsChanged();
}

QString AuthUserController::campusName() const {
    return m_campus && !m_campus->nama().isEmpty() ? m_campus->nama() : QStringLiteral("-");
}

QString AuthUserController::campusLogo() const {
    // The logo comes from the campus's view map; without a campus it is empty.
    return m_campus ? campusView(*m_campus).value(QStringLiteral("logo")).toString() : QString();
}

void AuthUserController::setForgotMode(bool on) {
    if (m_forgotMode == on)
        return;
    m_forgotMode = on;
    emit stateChanged();
}

void AuthUserController::setUsername(const QString &text) {
    m_username = text;
    emit fieldsChanged();
    onLoginFormChange();
}

void AuthUserController::setPassword(const QString &text) {
    m_password = text;
    m_passwordRules.check(text);
    emit fieldsChanged();
    onLoginFormChange();
}

void AuthUserController::onLoginFormChange() {
    if (m_loginError) {
        m_loginError = false;
        // A shown error is dropped before the button is judged again.
        m_loginErrorMessage = QString(QLatin1String(""));
        m_loginState = ButtonState::Enable;
    }
    m_loginNotice.clear();
    // Example: username "ana" with an empty password gives Disable; both non-empty give Enable.
    m_loginState =
        !m_username.isEmpty() && !m_password.isEmpty() ? ButtonState::Enable : ButtonState::Disable;
    emit stateChanged();
}

// A reply that is not the service's, or anything else thrown, ends in the form's error line.
void AuthUserController::submitLogin() {
    guarded(this, onSubmitLogin(), [this](const QString &message) {
        m_loginError = true;
        m_loginErrorMessage = message;
        m_loginState = ButtonState::Disable;
        emit stateChanged();
    });
}

void AuthUserController::submitForgot() {
    guarded(this, onSubmitForgot(), [this](const QString &message) {
        m_forgotError = true;
        m_forgotErrorMessage = message;
        m_forgotState = ButtonState::Disable;
        emit stateChanged();
    });
}

Task<void> AuthUserController::onSubmitLogin() {
    QPointer<AuthUserController> self(this);
    m_loginState = ButtonState::Loading;
    m_loginNotice.clear();
    emit stateChanged();
    // Without a campus an empty library id is sent and the service decides.
    const QString idPerpustakaan = m_campus ? m_campus->id() : QString(QLatin1String(""));
    // The password leaves the device only as its digest.
    const QString digest = hashString(m_password);
    const APIResponse<AuthLogin> response =
        co_await endpoints::login(m_client, idPerpustakaan, digest, m_username);
    if (!self)
        co_return;
    const auto refuse = [this](const QString &message) {
        m_loginError = true;
        m_loginErrorMessage = message;
        m_loginState = ButtonState::Disable;
        emit stateChanged();
    };
    // A 403 without data is shown as a notice, not an error: the fields stay as they are and the
    // button stays Enable.
    if (!response.data && response.statusCode == 403) {
        // Right username and password, but the campus has yet to approve the account: nothing
        // to correct, so "Masuk" stays ready for after the approval.
        const QString message = failureMessage(response.error);
        m_loginNotice = message.isEmpty() ? menungguPersetujuan : message;
        m_loginState = ButtonState::Enable;
        emit stateChanged();
        co_return;
    }
    if (!response.data) {
        refuse(failureMessage(response.error));
        co_return;
    }
    const std::optional<User> user = response.data->user();
    const std::optional<Role> role = user ? user->role() : std::nullopt;
    // Only the "Anggota" role may sign in here; a missing user or role is refused the same way.
    if (!role || role->nama() != QLatin1String("Anggota")) {
        refuse(khususAnggota);
        co_return;
    }
    const std::optional<Token> token = response.data->token();
    const std::optional<Perpustakaan> library = user->perpustakaan();
    // A null string becomes an invalid QVariant, while an empty but non-null string is kept as
    // text.
    const auto textOrNull = [](const QString &text) {
        return text.isNull() ? QVariant() : QVariant(text);
    };
    const QList<QPair<QString, QVariant>> session = {
        {QStringLiteral("isLogin"), true},
        {QStringLiteral("access"), textOrNull(token ? token->accessToken() : QString())},
        {QStringLiteral("refresh"), textOrNull(token ? token->refreshToken() : QString())},
        {QStringLiteral("username"), m_username},
        {QStringLiteral("idUser"), textOrNull(user->id())},
        {QStringLiteral("kodePerpustakaan"), textOrNull(m_campus ? m_campus->kode() : QString())},
        {QStringLiteral("idPerpustakaan"), textOrNull(library ? library->id() : QString())},
        {QStringLiteral("color"), textOrNull(m_campus ? m_campus->warnaDasar() : QString())}};
    bool stored = true;
    try {
        co_await m_preferences.startSession(session);
    } catch (...) {
        stored = false;
    }
    if (!self)
        co_return;
    if (!stored) {
        // The keyring refused the tokens: nothing usable was kept, so the member stays here.
        refuse(QStringLiteral("Sesi tidak dapat disimpan di perangkat ini"));
        co_return;
    }
    // The session starts over for the member who just signed in.
    m_session.clear();
    // Session and Library are cleared only after the session was stored, so a refused store leaves
    // the former state intact.
    m_library.clear();
    // offAllNamed replaces the stack, so the sign-in screens cannot be returned to.
    m_router.offAllNamed(Routes::navigator);
}

void AuthUserController::toggleObscure(const QVariant &value) {
    // An invalid value flips the current state; a valid one sets it.
    m_passwordObscured = value.isValid() ? value.toBool() : !m_passwordObscured;
    emit stateChanged();
}

void AuthUserController::setPasswordFocus(const QVariant &focused) {
    // An invalid value is ignored, and an unchanged value emits nothing.
    if (!focused.isValid())
        return;
    if (m_passwordFocused == focused.toBool())
        return;
    m_passwordFocused = focused.toBool();
    emit passwordFocusedChanged();
}

void AuthUserController::setEmail(const QString &text) {
    m_email = text;
    emit fieldsChanged();
    onForgotFormChange();
}

void AuthUserController::onForgotFormChange() {
    if (m_forgotError) {
        m_forgotError = false;
        m_forgotErrorMessage = QString(QLatin1String(""));
        m_forgotState = ButtonState::Enable;
    }
    // The forgotten-password button is on only for an address isEmail accepts.
    m_forgotState = isEmail(m_email) ? ButtonState::Enable : ButtonState::Disable;
    emit stateChanged();
}

Task<void> AuthUserController::onSubmitForgot() {
    QPointer<AuthUserController> self(this);
    m_forgotState = ButtonState::Loading;
    emit stateChanged();
    const APIResponse<AuthForgot> response = co_await endpoints::forgotPassword(m_client, m_email);
    if (!self)
        co_return;
    if (!response.data) {
        m_forgotErrorMessage = failureMessage(response.error);
        m_forgotError = true;
        m_forgotState = ButtonState::Disable;
    } else {
        // m_forgotSent shows the confirmation until closeConfirmation clears it along with the
        // mode.
        m_forgotSent = true;
        m_forgotState = ButtonState::Enable;
    }
    emit stateChanged();
}

void AuthUserController::closeConfirmation() {
    m_forgotSent = false;
    m_forgotMode = false;
    emit stateChanged();
}

void AuthUserController::gantiPerguruanTinggi() {
    // The code screen starts with controllers of its own, as on a fresh start: the stored code
    // and username prefilled, no password.
    m_router.offAllNamed(Routes::authLibrary);
}

QString AuthUserController::campusId() const {
    return m_campus ? m_campus->id() : QString();
}

void AuthUserController::setNama(const QString &text) {
    m_nama = text;
    emit fieldsChanged();
    onRegisterFormChange();
}

void AuthUserController::setTelepon(const QString &text) {
    m_telepon = text;
    emit fieldsChanged();
    onRegisterFormChange();
}

bool AuthUserController::teleponValid() const {
    // The phone is optional: empty or whitespace passes, anything else must pass nomorMasukAkal.
    return m_telepon.trimmed().isEmpty() || nomorMasukAkal(m_telepon);
}

void AuthUserController::setKonfirmasi(const QString &text) {
    m_konfirmasi = text;
    emit fieldsChanged();
    onRegisterFormChange();
}

void AuthUserController::onRegisterFormChange() {
    if (m_registerError) {
        m_registerError = false;
        m_registerErrorMessage = QString(QLatin1String(""));
    }
    // Every rule must hold: a username of at least three characters, a valid email, a password
    // validasiPasswordBaru does not flag, a matching confirmation, a non-blank name, a complete
    // academic profile and a valid phone. Example: username "ab" has size 2, so the button stays
    // Disable.
    const bool valid = m_username.size() > 2 && isEmail(m_email) && !m_password.isEmpty() &&
                       !validasiPasswordBaru(m_password) && m_konfirmasi == m_password &&
                       !m_nama.trimmed().isEmpty() && m_akademik.lengkap() && teleponValid();
    m_registerState = valid ? ButtonState::Enable : ButtonState::Disable;
    emit stateChanged();
}

void AuthUserController::submitRegister() {
    // Only an Enable button sends, which also keeps a second tap from sending while one
    // registration is Loading.
    if (m_registerState != ButtonState::Enable)
        return;
    guarded(this, onSubmitRegister(), [this](const QString &message) { refuseRegister(message); });
}

void AuthUserController::refuseRegister(const QString &message) {
    m_registerError = true;
    m_registerErrorMessage = message;
    // Unlike the login, a refused registration leaves the button Enable so the same form can be
    // sent again.
    m_registerState = ButtonState::Enable;
    emit stateChanged();
}

Task<void> AuthUserController::onSubmitRegister() {
    QPointer<AuthUserController> self(this);
    m_registerState = ButtonState::Loading;
    emit stateChanged();
    // Checked again at send time, since the campus was taken from the session at construction and
    // may lack a code.
    if (!m_campus || m_campus->kode().isEmpty()) {
        refuseRegister(kodeTidakDitemukan);
        co_return;
    }
    if (!m_akademik.lengkap()) {
        refuseRegister(lengkapiProfil);
        co_return;
    }
    endpoints::RegisterForm form;
    form.username = m_username;
    form.email = m_email;
    // The password leaves the device only as its digest.
    form.password = hashString(m_password);
    form.nama = m_nama;
    form.kodePerpustakaan = m_campus->kode();
    form.noTelepon = m_telepon;
    form.profil = m_akademik.toJson();
    const APIResponse<AuthRegister> response =
        co_await orFailure(endpoints::registerAccount(m_client, form));
    if (!self)
        co_return;
    // A connection error gets fixed text; otherwise the service's "message" field is joined by
    // pesanLayanan with newlines.
    if (!response.data) {
        const QString message =
            response.error && response.error->isConnectionError()
                ? QStringLiteral("Kesalahan koneksi")
                : pesanLayanan(response.error ? response.error->body.toObject().value(
                                                    QStringLiteral("message"))
                                              : QJsonValue(),
                               QStringLiteral("\n"));
        refuseRegister(message);
        co_return;
    }
    m_registerError = false;
    m_registerErrorMessage = QString(QLatin1String(""));
    // Clearing also disables the login and forgotten-password buttons, which share the username
    // and password fields.
    clearRegisterForm();
    m_registerState = ButtonState::Disable;
    emit stateChanged();
    emit registered();
}

void AuthUserController::clearRegisterForm() {
    m_username.clear();
    m_email.clear();
    m_password.clear();
    m_nama.clear();
    m_telepon.clear();
    m_konfirmasi.clear();
    m_akademik.reset();
    // The rules are checked again on the now empty password, so their display resets too.
    m_passwordRules.check(m_password);
    emit fieldsChanged();
    // The login form is empty too: "Masuk" waits for a new username and password.
    m_loginState = ButtonState::Disable;
    m_forgotState = ButtonState::Disable;
}

}  // namespace halora
