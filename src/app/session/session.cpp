/*
 * Holds the signed-in member's profile and active campus, loading both from the service at the
 * same time under a generation number. Every reload or clear increments `m_generation`. Each load
 * keeps the value it started with, and after every await it drops its result if the session is
 * gone or the number has moved on, so only the newest load writes state or emits. `ready()` starts
 * a reload when one is needed and then waits on `loaded`. Both `reload` and `clear` emit `loaded`
 * when they end a running load. Failures reach `Messages` as snackbars, and a connection error
 * also sets `unreachable`.
 */
#include "session/session.h"

#include <QCoroSignal>
#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "shared/ui_utils.h"
#include "storage/session_keys.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

Session::Session(APIClient &client, SharedPreferencesManager &preferences, Messages &messages,
                 QObject *parent)
    : QObject(parent), m_client(client), m_preferences(preferences), m_messages(messages) {}

// An empty campus id counts as no campus, so `isReady()` stays false until a campus with an id has
// arrived.
std::optional<QString> Session::libraryId() const {
    if (!m_campus || m_campus->id().isEmpty())
        return std::nullopt;
    return m_campus->id();
}

QString Session::fotoUrl() const {
    if (!m_profile || m_profile->assetFotoProfilId().isEmpty())
        return QString();
    return UiUtils().publicAsset(m_profile->assetFotoProfilId()).toString();
}

QString Session::tokenBalance() const {
    return m_profile ? m_profile->text(QStringLiteral("token")).section(QLatin1Char('.'), 0, 0)
                     : QString();
}

QString Session::campusLogoId() const {
    const std::optional<AssetLogo> logo = m_campus ? m_campus->assetLogo() : std::nullopt;
    return logo ? logo->id() : QString();
}

// The generation goes up first so that any load still on its way drops its answer. `loaded` is
// emitted so that callers waiting in `ready()` wake up and get false.
void Session::clear() {
    ++m_generation;
    const bool hadProfile = m_profile.has_value();
    const bool hadCampus = m_campus.has_value();
    m_profile.reset();
    m_campus.reset();
    m_storedLibraryId.clear();
    if (m_loading) {
        m_loading = false;
        emit loadingChanged();
        emit loaded();
    }
    if (hadProfile)
        emit profileChanged();
    if (hadCampus)
        emit campusChanged();
}

void Session::setProfile(const AuthProfile &profile) {
    m_profile = profile;
    emit profileChanged();
}

// `self` covers the session being destroyed while this is suspended. The loop checks `m_loading`
// again because `loaded` may come from `clear` as well as from a reload.
Task<bool> Session::ready() {
    if (isReady())
        co_return true;
    QPointer<Session> self(this);
    if (!m_loading)
        guarded(this, reload(), {});
    while (self && m_loading)
        co_await qCoro(this, &Session::loaded);
    co_return self &&isReady();
}

Task<void> Session::reload() {
    QPointer<Session> self(this);
    // The generation this call owns. If a later reload or clear changes it, this call leaves
    // resetting `m_loading` to that newer owner.
    const quint64 generation = ++m_generation;
    m_unreachable = false;
    if (!m_loading) {
        m_loading = true;
        emit loadingChanged();
    }
    // Both run at once; each keeps what it had when its answer is a failure.
    Task<void> campus = loadCampus(generation);
    Task<void> profile = loadProfile(generation);
    co_await std::move(campus);
    co_await std::move(profile);
    if (!self || generation != m_generation)
        co_return;
    m_loading = false;
    emit loadingChanged();
    emit loaded();
}

// Uses the current generation without incrementing it, so a running reload is not cancelled, but a
// clear still makes this answer be dropped.
Task<void> Session::reloadProfile() {
    return loadProfile(m_generation);
}

void Session::reportFailure(const std::optional<APIError> &error, std::optional<int> status) {
    // A connection error shows one fixed message and marks the service unreachable. Any other
    // failure shows the service's message with the status code, or 0 when no status came.
    if (error && error->isConnectionError()) {
        m_unreachable = true;
        m_messages.showSnackbarGagal(QStringLiteral("Terjadi kesalahan koneksi"));
        return;
    }
    m_messages.showSnackbarGagal(error ? error->message() : QString(),
                                 QStringLiteral("Error %1").arg(status.value_or(0)));
}

Task<void> Session::loadCampus(quint64 generation) {
    QPointer<Session> self(this);
    try {
        // The access-right sequence: the last library used, checked, else the default one.
        const APIResponse<ModelLastAccess> last = co_await endpoints::getLastAccess(m_client);
        if (!self || generation != m_generation)
            co_return;
        // A failed last-access request is reported, but the campus is still loaded below from the
        // stored code.
        if (!last.data) {
            reportFailure(last.error, last.statusCode);
        } else {
            // A null library id is sent to the check as an empty, non-null string.
            const QString lastLibrary = last.data->perpustakaanId().isNull()
                                            ? QString(QLatin1String(""))
                                            : last.data->perpustakaanId();
            const APIResponse<ModelCheckAccess> check =
                co_await endpoints::checkAccess(m_client, lastLibrary);
            if (!self || generation != m_generation)
                co_return;
            // When the last library fails the check, the default access right is set; its answer
            // is not looked at.
            if (!check.data)
                co_await endpoints::setDefaultAccessRight(m_client);
            if (!self || generation != m_generation)
                co_return;
        }

        const QString kodeKey = QStringLiteral("kodePerpustakaan");
        const QString idKey = QStringLiteral("idPerpustakaan");
        // The campus is fetched by the code stored on the device, not by anything the access calls
        // returned. A missing code is sent as empty.
        const std::optional<QString> kode = co_await m_preferences.readPref<QString>(kodeKey);
        const std::optional<QString> library = co_await m_preferences.readPref<QString>(idKey);
        if (!self || generation != m_generation)
            co_return;
        m_storedLibraryId = library.value_or(QString());

        const APIResponse<Perpustakaan> response =
            co_await endpoints::getOnePerpustakaan(m_client, kode.value_or(QString()));
        if (!self || generation != m_generation)
            co_return;
        if (!response.data) {
            reportFailure(response.error, response.statusCode);
            co_return;
        }
        m_campus = *response.data;
        emit campusChanged();
    } catch (const std::exception &) {
        if (self && generation == m_generation)
            m_messages.showSnackbarGagal(QStringLiteral("Data kampus tidak dapat dimuat"));
    }
}

Task<void> Session::loadProfile(quint64 generation) {
    QPointer<Session> self(this);
    try {
        const APIResponse<AuthProfile> response = co_await endpoints::authProfile(m_client);
        if (!self || generation != m_generation)
            co_return;
        if (response.data) {
            m_profile = *response.data;
            emit profileChanged();
            co_return;
        }
        // A failed reload keeps the profile already shown.
        reportFailure(response.error, response.statusCode);
    } catch (const std::exception &) {
        if (self && generation == m_generation)
            m_messages.showSnackbarGagal(QStringLiteral("Profil tidak dapat dimuat"));
    }
}

// Uses the loaded profile's id when there is one. Otherwise it reads the id stored at sign-in,
// which is empty when nothing was stored.
Task<QString> Session::storedMemberId() {
    if (!memberId().isEmpty())
        co_return memberId();
    const std::optional<QString> stored =
        co_await m_preferences.readPref<QString>(SessionKeys::idUser);
    co_return stored.value_or(QString());
}

void Session::setValidation(const AuthValidate &validation) {
    m_validation = validation;
    emit validationChanged();
}

// Any of the three levels may be absent; a gap at any level gives an empty string.
QString Session::windowsUpdatedAt() const {
    const std::optional<Versions> versions = m_validation ? m_validation->version() : std::nullopt;
    const std::optional<Version> windows = versions ? versions->windows() : std::nullopt;
    return windows ? windows->updatedAt() : QString();
}

}  // namespace halora
