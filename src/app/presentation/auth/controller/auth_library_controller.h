#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>
#include "core/task.h"

#include "api/records/shared_records.h"
#include "core/controller.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Router;
class Session;
class SharedPreferencesManager;

// The institution-code screen: resolves the typed code to a campus and opens its login.
class AuthLibraryController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(QString kode READ kode NOTIFY kodeChanged)
    Q_PROPERTY(halora::ButtonState::Value submitState READ submitState NOTIFY stateChanged)
    Q_PROPERTY(bool errorFlag READ errorFlag NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
public:
    AuthLibraryController(APIClient &client, SharedPreferencesManager &preferences, Router &router,
                          Session &session, QObject *parent = nullptr);

    void onInit() override;

    QString kode() const { return m_kode; }
    ButtonState::Value submitState() const { return m_submitState; }
    bool errorFlag() const { return m_errorFlag; }
    QString errorMessage() const { return m_errorMessage; }
    const std::optional<Perpustakaan> &chosen() const { return m_chosen; }

    Q_INVOKABLE void onKodeChanged(const QString &text);
    // Looks the code up as typed; an empty code sends nothing.
    // Runs the look-up; whatever it throws (a reply that is not the service's JSON) ends in the
    // field's error instead of a button left loading.
    Q_INVOKABLE void submit();
    Task<void> onSubmit();
    Q_INVOKABLE void chooseFromList();
    Task<void> cariKode();

signals:
    void kodeChanged();
    void stateChanged();
    // Asks the screen to take the focus away from the code field.
    void lepasFokus();

private:
    Task<void> prefill();
    void setState(ButtonState::Value state);

    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    Router &m_router;
    Session &m_session;
    QString m_kode;
    ButtonState::Value m_submitState = ButtonState::Disable;
    bool m_errorFlag = false;
    QString m_errorMessage;
    std::optional<Perpustakaan> m_chosen;
};

}  // namespace halora
