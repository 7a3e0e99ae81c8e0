/*
 * Drives the institution-code screen. prefill restores the stored kodePerpustakaan and enables the
 * button; typing goes through onKodeChanged, which clears an error and enables the button only for
 * non-empty text. submit runs onSubmit, which looks the code up and, when found, records the
 * campus in the session and opens the user login. chooseFromList opens the campus search, awaits
 * the code it returns and submits it as if typed. Both entry points are guarded, so anything
 * thrown ends as the field's error with the button disabled.
 */
#include "presentation/auth/controller/auth_library_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/router.h"
#include "core/routes.h"
#include "session/session.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

AuthLibraryController::AuthLibraryController(APIClient &client,
                                             SharedPreferencesManager &preferences, Router &router,
                                             Session &session, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_preferences(preferences)
    , m_router(router)
    , m_session(session) {}

void AuthLibraryController::onInit() {
    guarded(this, prefill(), {});
}

void AuthLibraryController::chooseFromList() {
    // The look-up after the pick ends like a typed one: a failure is the field's error, never a
    // button left busy.
    guarded(this, cariKode(), [this](const QString &message) {
        m_errorMessage = message;
        m_errorFlag = true;
        setState(ButtonState::Disable);
    });
}

Task<void> AuthLibraryController::prefill() {
    QPointer<AuthLibraryController> self(this);
    const QString key = QStringLiteral("kodePerpustakaan");
    const std::optional<QString> stored = co_await m_preferences.readPref<QString>(key);
    // Nothing stored leaves the field empty and the button Disable.
    if (!self || !stored)
        co_return;
    m_kode = *stored;
    emit kodeChanged();
    setState(ButtonState::Enable);
}

void AuthLibraryController::onKodeChanged(const QString &text) {
    m_kode = text;
    emit kodeChanged();
    // Any edit clears a shown error before the button is judged again on the new text.
    if (m_errorFlag) {
        m_errorFlag = false;
        m_submitState = ButtonState::Enable;
    }
    setState(text.isEmpty() ? ButtonState::Disable : ButtonState::Enable);
}

void AuthLibraryController::submit() {
    guarded(this, onSubmit(), [this](const QString &message) {
        m_errorMessage = message;
        m_errorFlag = true;
        setState(ButtonState::Disable);
    });
}

Task<void> AuthLibraryController::onSubmit() {
    // Enter in an empty field: there is no code to look up, and "Lanjut" stays off.
    if (m_kode.isEmpty())
        co_return;
    QPointer<AuthLibraryController> self(this);
    setState(ButtonState::Loading);
    const APIResponse<Perpustakaan> response =
        co_await endpoints::getOnePerpustakaan(m_client, m_kode);
    if (!self)
        co_return;
    if (!response.data) {
        // A connection error gets fixed text; otherwise the service's message, or an empty string
        // when there is no error at all.
        m_errorMessage = response.error && response.error->isConnectionError()
                             ? QStringLiteral("Kesalahan koneksi")
                             : (response.error ? response.error->message() : QString());
        m_errorFlag = true;
        setState(ButtonState::Disable);
        emit stateChanged();
        co_return;
    }
    m_chosen = *response.data;
    setState(ButtonState::Enable);
    // The campus goes into the session before the push, since AuthUserController reads
    // session.chosenCampus() in its constructor.
    m_session.chooseCampus(*response.data);
    m_router.push(Routes::authUser);
}

Task<void> AuthLibraryController::cariKode() {
    QPointer<AuthLibraryController> self(this);
    // Focus leaves the code field before the search screen opens.
    emit lepasFokus();
    const QString route = Routes::authCariKode;
    const QVariant noArguments;
    const QVariant result = co_await m_router.toNamed(route, noArguments);
    if (!self)
        co_return;
    // Coming back without a pick, or with anything but a non-empty string, leaves the code and any
    // error as they were.
    if (result.typeId() != QMetaType::QString || result.toString().isEmpty())
        co_return;
    m_kode = result.toString();
    emit kodeChanged();
    // The old error is cleared first, so it does not show while the picked code is being looked
    // up.
    m_errorFlag = false;
    m_errorMessage.clear();
    emit stateChanged();
    co_await onSubmit();
}

void AuthLibraryController::setState(ButtonState::Value state) {
    m_submitState = state;
    emit stateChanged();
}

}  // namespace halora
