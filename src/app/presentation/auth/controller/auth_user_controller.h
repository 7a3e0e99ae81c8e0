#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantMap>
#include <optional>
#include "core/task.h"

#include "api/records/shared_records.h"
#include "core/controller.h"
#include "presentation/auth/controller/password_rule_model.h"
#include "presentation/auth/controller/profil_akademik_input.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Router;
class Library;
class Session;
class SharedPreferencesManager;

// Login, password recovery and registration for the chosen campus. Registration shares the
// login's username and password and the recovery's e-mail: what is typed on one screen is
// there on the other.
class AuthUserController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(QString campusName READ campusName NOTIFY campusChanged)
    Q_PROPERTY(QString campusLogo READ campusLogo NOTIFY campusChanged)
    Q_PROPERTY(QString username READ username NOTIFY fieldsChanged)
    Q_PROPERTY(QString password READ password NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email NOTIFY fieldsChanged)
    Q_PROPERTY(bool forgotMode READ forgotMode WRITE setForgotMode NOTIFY stateChanged)
    Q_PROPERTY(bool forgotSent READ forgotSent NOTIFY stateChanged)
    Q_PROPERTY(bool passwordObscured READ passwordObscured NOTIFY stateChanged)
    Q_PROPERTY(bool passwordFocused READ passwordFocused NOTIFY passwordFocusedChanged)
    Q_PROPERTY(halora::ButtonState::Value loginState READ loginState NOTIFY stateChanged)
    Q_PROPERTY(halora::ButtonState::Value forgotState READ forgotState NOTIFY stateChanged)
    Q_PROPERTY(bool loginError READ loginError NOTIFY stateChanged)
    Q_PROPERTY(QString loginErrorMessage READ loginErrorMessage NOTIFY stateChanged)
    // The account exists but the campus has not approved it yet: news, not a mistake in the
    // fields. Empty otherwise.
    Q_PROPERTY(QString loginNotice READ loginNotice NOTIFY stateChanged)
    Q_PROPERTY(bool forgotError READ forgotError NOTIFY stateChanged)
    Q_PROPERTY(QString forgotErrorMessage READ forgotErrorMessage NOTIFY stateChanged)
    Q_PROPERTY(QString campusId READ campusId NOTIFY campusChanged)
    Q_PROPERTY(QString nama READ nama NOTIFY fieldsChanged)
    Q_PROPERTY(QString telepon READ telepon NOTIFY fieldsChanged)
    // An optional phone number, when typed, must look like one.
    Q_PROPERTY(bool teleponValid READ teleponValid NOTIFY fieldsChanged)
    Q_PROPERTY(QString konfirmasi READ konfirmasi NOTIFY fieldsChanged)
    // Every rule of a new password, ticked as the typed password keeps it.
    Q_PROPERTY(halora::PasswordRuleModel *passwordRules READ passwordRules CONSTANT)
    Q_PROPERTY(halora::ProfilAkademikInput *akademik READ akademik CONSTANT)
    Q_PROPERTY(halora::ButtonState::Value registerState READ registerState NOTIFY stateChanged)
    Q_PROPERTY(bool registerError READ registerError NOTIFY stateChanged)
    Q_PROPERTY(QString registerErrorMessage READ registerErrorMessage NOTIFY stateChanged)
public:
    static inline const QString kodeTidakDitemukan = QStringLiteral(
        "Kode perguruan tinggi tidak ditemukan. Silakan kembali dan masukkan ulang kode "
        "perguruan tinggi.");
    static inline const QString lengkapiProfil =
        QStringLiteral("Lengkapi dulu data Profil Akademik.");

    static inline const QString khususAnggota = QStringLiteral("Aplikasi ini khusus untuk Anggota");
    // When the service refuses a waiting account without saying why.
    static inline const QString menungguPersetujuan =
        QStringLiteral("Akun Anda menunggu persetujuan admin perguruan tinggi.");

    AuthUserController(APIClient &client, SharedPreferencesManager &preferences, Router &router,
                       Session &session, Library &library, QObject *parent = nullptr);

    void onInit() override;

    // The campus this screen signs in to (the route argument of "/auth-user").
    // The campus chosen on the code screen, as the service described it.
    QString campusName() const;
    QString campusLogo() const;
    QString username() const { return m_username; }
    QString password() const { return m_password; }
    QString email() const { return m_email; }
    bool forgotMode() const { return m_forgotMode; }
    void setForgotMode(bool on);
    bool forgotSent() const { return m_forgotSent; }
    bool passwordObscured() const { return m_passwordObscured; }
    bool passwordFocused() const { return m_passwordFocused; }
    ButtonState::Value loginState() const { return m_loginState; }
    ButtonState::Value forgotState() const { return m_forgotState; }
    bool loginError() const { return m_loginError; }
    QString loginErrorMessage() const { return m_loginErrorMessage; }
    QString loginNotice() const { return m_loginNotice; }
    bool forgotError() const { return m_forgotError; }
    QString forgotErrorMessage() const { return m_forgotErrorMessage; }

    Q_INVOKABLE void setUsername(const QString &text);
    Q_INVOKABLE void setPassword(const QString &text);
    Q_INVOKABLE void onLoginFormChange();
    Q_INVOKABLE void submitLogin();
    Task<void> onSubmitLogin();
    Q_INVOKABLE void toggleObscure(const QVariant &value = QVariant());
    Q_INVOKABLE void setPasswordFocus(const QVariant &focused = QVariant());
    Q_INVOKABLE void setEmail(const QString &text);
    Q_INVOKABLE void onForgotFormChange();
    Q_INVOKABLE void submitForgot();
    Task<void> onSubmitForgot();
    // "Kembali" of the confirmation: back to the login form.
    Q_INVOKABLE void closeConfirmation();
    // "Ganti Perguruan Tinggi": the sign-in starts over on the code screen.
    Q_INVOKABLE void gantiPerguruanTinggi();

    QString campusId() const;
    QString nama() const { return m_nama; }
    QString telepon() const { return m_telepon; }
    bool teleponValid() const;
    QString konfirmasi() const { return m_konfirmasi; }
    PasswordRuleModel *passwordRules() { return &m_passwordRules; }
    ProfilAkademikInput *akademik() { return &m_akademik; }
    ButtonState::Value registerState() const { return m_registerState; }
    bool registerError() const { return m_registerError; }
    QString registerErrorMessage() const { return m_registerErrorMessage; }

    Q_INVOKABLE void setNama(const QString &text);
    // The phone number is optional; one with letters keeps the form from being sent.
    Q_INVOKABLE void setTelepon(const QString &text);
    Q_INVOKABLE void setKonfirmasi(const QString &text);
    Q_INVOKABLE void onRegisterFormChange();
    Q_INVOKABLE void submitRegister();
    Task<void> onSubmitRegister();

signals:
    void campusChanged();
    void fieldsChanged();
    void stateChanged();
    void passwordFocusedChanged();
    // The service took the registration; the form is empty again.
    void registered();

private:
    Task<void> prefill();
    void clearRegisterForm();
    void refuseRegister(const QString &message);

    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    Router &m_router;
    Session &m_session;
    Library &m_library;
    std::optional<Perpustakaan> m_campus;
    QString m_username;
    QString m_password;
    QString m_email;
    bool m_forgotMode = false;
    bool m_forgotSent = false;
    bool m_passwordObscured = true;
    bool m_passwordFocused = false;
    ButtonState::Value m_loginState = ButtonState::Disable;
    ButtonState::Value m_forgotState = ButtonState::Disable;
    bool m_loginError = false;
    QString m_loginErrorMessage;
    QString m_loginNotice;
    bool m_forgotError = false;
    QString m_forgotErrorMessage;
    QString m_nama;
    QString m_telepon;
    QString m_konfirmasi;
    ProfilAkademikInput m_akademik;
    PasswordRuleModel m_passwordRules;
    ButtonState::Value m_registerState = ButtonState::Disable;
    bool m_registerError = false;
    QString m_registerErrorMessage;
};

}  // namespace halora
