#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/task.h"

#include "core/controller.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Messages;
class Router;
class SharedPreferencesManager;

// "/reset-password": the member changes the password, knowing the current one. The device keeps
// its session: the service's new access token replaces the stored one.
class ChangePasswordController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(QString oldPass READ oldPass NOTIFY fieldsChanged)
    Q_PROPERTY(QString newPass READ newPass NOTIFY fieldsChanged)
    Q_PROPERTY(QString conPass READ conPass NOTIFY fieldsChanged)
    // The first rule the new password breaks, empty when none.
    Q_PROPERTY(QString newPassRule READ newPassRule NOTIFY fieldsChanged)
    // "oldPass", "newPass", "conPass", or empty.
    Q_PROPERTY(QString focused READ focused WRITE setFocus NOTIFY focusChanged)
    Q_PROPERTY(halora::ButtonState::Value sendState READ sendState NOTIFY stateChanged)
    Q_PROPERTY(bool error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool hideOld READ hideOld NOTIFY hideChanged)
    Q_PROPERTY(bool hideNew READ hideNew NOTIFY hideChanged)
    Q_PROPERTY(bool hideCon READ hideCon NOTIFY hideChanged)
public:
    static inline const QString berhasil = QStringLiteral("Berhasil mengganti Password");

    ChangePasswordController(APIClient &client, SharedPreferencesManager &preferences,
                             Messages &messages, Router &router, QObject *parent = nullptr);

    QString oldPass() const { return m_oldPass; }
    QString newPass() const { return m_newPass; }
    QString conPass() const { return m_conPass; }
    QString newPassRule() const;
    QString focused() const { return m_focused; }
    ButtonState::Value sendState() const { return m_sendState; }
    bool error() const { return m_error; }
    QString errorMessage() const { return m_errorMessage; }
    bool hideOld() const { return m_hideOld; }
    bool hideNew() const { return m_hideNew; }
    bool hideCon() const { return m_hideCon; }

    // `field` is "oldPass", "newPass" or "conPass".
    Q_INVOKABLE void setPass(const QString &field, const QString &text);
    Q_INVOKABLE void toggleHide(const QString &field);
    // Records the focused field; a field losing the focus clears it only when it had it.
    Q_INVOKABLE void setFocus(const QString &field);
    Q_INVOKABLE void clearFocus(const QString &field);
    Q_INVOKABLE void onFormChange();
    Q_INVOKABLE void resetPassword();
    Task<void> send();

signals:
    void fieldsChanged();
    void focusChanged();
    void stateChanged();
    void hideChanged();

private:
    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    Messages &m_messages;
    Router &m_router;
    QString m_oldPass;
    QString m_newPass;
    QString m_conPass;
    QString m_focused;
    ButtonState::Value m_sendState = ButtonState::Disable;
    bool m_error = false;
    QString m_errorMessage;
    bool m_hideOld = true;
    bool m_hideNew = true;
    bool m_hideCon = true;
};

}  // namespace halora
