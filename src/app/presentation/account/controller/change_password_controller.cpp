/*
 * Keeps the change-password form, decides when it may be sent, and sends it. Each edit goes
 * through `setPass`, then `onFormChange`, which clears any previous error and sets `m_sendState`
 * to Enable only when the three fields agree with the rules. `resetPassword` starts `send()` only
 * from Enable. `send()` holds Loading during the request. On refusal it sets Disable with a
 * message; on success it stores the new access token and goes back. Focus and visibility toggles
 * are independent UI state with their own signals.
 */
#include "presentation/account/controller/change_password_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "presentation/auth/controller/register_rules.h"
#include "storage/session_keys.h"
#include "storage/shared_preferences_manager.h"
#include "utils/hash_string.h"

namespace halora {

ChangePasswordController::ChangePasswordController(APIClient &client,
                                                   SharedPreferencesManager &preferences,
                                                   Messages &messages, Router &router,
                                                   QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_preferences(preferences)
    , m_messages(messages)
    , m_router(router) {}

// `validasiPasswordBaru` returns the first broken rule, or nothing. Nothing is shown as an empty
// string.
QString ChangePasswordController::newPassRule() const {
    return validasiPasswordBaru(m_newPass).value_or(QString());
}

void ChangePasswordController::setPass(const QString &field, const QString &text) {
    // An unknown field name changes nothing and emits nothing.
    if (field == QLatin1String("oldPass"))
        m_oldPass = text;
    else if (field == QLatin1String("newPass"))
        m_newPass = text;
    else if (field == QLatin1String("conPass"))
        m_conPass = text;
    else
        return;
    emit fieldsChanged();
    onFormChange();
}

void ChangePasswordController::toggleHide(const QString &field) {
    if (field == QLatin1String("oldPass"))
        m_hideOld = !m_hideOld;
    else if (field == QLatin1String("newPass"))
        m_hideNew = !m_hideNew;
    else if (field == QLatin1String("conPass"))
        m_hideCon = !m_hideCon;
    // Emitted even for an unknown field, with nothing toggled.
    emit hideChanged();
}

void ChangePasswordController::setFocus(const QString &field) {
    if (m_focused == field)
        return;
    m_focused = field;
    emit focusChanged();
}

void ChangePasswordController::clearFocus(const QString &field) {
    // Focus may already have moved to another field before this one reports losing it. The check
    // keeps that newer focus.
    if (m_focused == field)
        setFocus(QString());
}

void ChangePasswordController::onFormChange() {
    // During a send, edits leave the button alone; the outcome of the send sets it.
    if (m_sendState == ButtonState::Loading)
        return;
    // Any edit hides the previous refusal.
    if (m_error) {
        m_error = false;
        m_errorMessage.clear();
    }
    // The new password keeps the same rules as at registration.
    const bool valid = !m_oldPass.isEmpty() && !m_newPass.isEmpty() && !m_conPass.isEmpty() &&
                       m_newPass == m_conPass && m_newPass != m_oldPass &&
                       !validasiPasswordBaru(m_newPass);
    // Example: old "a" and new equal to confirm, passing every rule, gives Enable. A new password
    // equal to the old one, or a mismatched confirm, gives Disable.
    m_sendState = valid ? ButtonState::Enable : ButtonState::Disable;
    emit stateChanged();
}

void ChangePasswordController::resetPassword() {
    // Both Disable and Loading ignore the tap.
    if (m_sendState != ButtonState::Enable)
        return;
    // A thrown failure shows its message and keeps the button disabled until the next edit.
    guarded(this, send(), [this](const QString &message) {
        m_error = true;
        m_errorMessage = message;
        m_sendState = ButtonState::Disable;
        emit stateChanged();
    });
}

Task<void> ChangePasswordController::send() {
    QPointer<ChangePasswordController> self(this);
    m_sendState = ButtonState::Loading;
    emit stateChanged();
    // Both passwords leave the device only as their digests.
    const APIResponse<AuthChangePassword> response = co_await orFailure(
        endpoints::changePassword(m_client, hashString(m_newPass), hashString(m_oldPass)));
    if (!self)
        co_return;
    if (!response.data) {
        // Connection errors get a fixed text. Otherwise the service's `message` is joined by
        // `pesanLayanan` with newlines, and an empty result falls back to the generic text.
        const bool offline = response.error && response.error->isConnectionError();
        QString message = offline
                              ? QStringLiteral("Kesalahan koneksi")
                              : pesanLayanan(response.error ? response.error->body.toObject().value(
                                                                  QStringLiteral("message"))
                                                            : QJsonValue(),
                                             QStringLiteral("\n"));
        if (message.isEmpty())
            message = QStringLiteral("Password gagal diganti");
        m_error = true;
        m_errorMessage = message;
        // Sent again only after a change: the same refusal would come back.
        m_sendState = ButtonState::Disable;
        emit stateChanged();
        co_return;
    }
    m_messages.showSnackbarSukses(berhasil);
    // The service ended every other session; this device goes on with the new access token and
    // its refresh token, which the service kept.
    const std::optional<Token> token = response.data->token();
    const QString access = token ? token->accessToken() : QString();
    QList<QPair<QString, QVariant>> values{
        {SessionKeys::access, access.isNull() ? QString(QLatin1String("")) : access}};
    co_await m_preferences.writePrefs(std::move(values));
    if (!self)
        co_return;
    // Restored before `back()` leaves the page.
    m_sendState = ButtonState::Enable;
    emit stateChanged();
    m_router.back();
}

}  // namespace halora
