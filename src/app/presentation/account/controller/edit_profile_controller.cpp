/*
 * Edits the member's name, phone, gender and academic profile, and saves them to the service.
 * `onInit` fills the form from the session's profile. Each setter then emits `fieldsChanged` and
 * re-runs `onFormChange`, which clears the last error and sets `m_saveState` from the same three
 * checks `save()` repeats: a non-empty name, a complete academic input and an acceptable phone.
 * `simpan` starts `save()` through `guarded()` unless a save is running. On success the session
 * gets the answer, then a fresh reload, before the page goes back. Every failure path goes through
 * `fail`, which shows the message and picks the button state.
 */
#include "presentation/account/controller/edit_profile_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "presentation/auth/controller/register_rules.h"
#include "session/session.h"

namespace halora {

namespace {

// The exact spellings sent to the service. `genderIndex` matches them ignoring case, so
// "laki-laki" from the service still gives 1.
const QString lakiLaki = QStringLiteral("Laki-Laki");
const QString perempuan = QStringLiteral("Perempuan");

}  // namespace

EditProfileController::EditProfileController(APIClient &client, Messages &messages, Router &router,
                                             Session &session, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_messages(messages)
    , m_router(router)
    , m_session(session) {
    // Every edit of the academic input re-runs validation, except while `onInit` fills it.
    connect(&m_akademik, &ProfilAkademikInput::changed, this, [this] {
        if (!m_filling)
            onFormChange();
    });
}

void EditProfileController::onInit() {
    const std::optional<AuthProfile> &profile = m_session.profile();
    // `onFormChange` is not run after filling, so the button keeps its initial Disable until the
    // member's first edit.
    m_filling = true;
    m_nama = profile ? profile->nama() : QString();
    m_telepon = profile ? profile->noTelepon() : QString();
    m_gender = profile ? profile->jenisKelamin() : QString();
    m_akademik.isiDari(profile ? profile->profil() : std::nullopt);
    m_filling = false;
    emit fieldsChanged();
}

bool EditProfileController::teleponValid() const {
    // An empty phone is accepted; any typed text must pass `nomorMasukAkal`.
    return m_telepon.trimmed().isEmpty() || nomorMasukAkal(m_telepon);
}

int EditProfileController::genderIndex() const {
    if (m_gender.compare(lakiLaki, Qt::CaseInsensitive) == 0)
        return 1;
    if (m_gender.compare(perempuan, Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

void EditProfileController::setNama(const QString &text) {
    m_nama = text;
    emit fieldsChanged();
    onFormChange();
}

void EditProfileController::setTelepon(const QString &text) {
    m_telepon = text;
    emit fieldsChanged();
    onFormChange();
}

void EditProfileController::setGenderIndex(int index) {
    // Any index other than 1 or 2 clears the gender, just as 0 does.
    m_gender = index == 1 ? lakiLaki : index == 2 ? perempuan : QString();
    emit fieldsChanged();
    onFormChange();
}

void EditProfileController::onFormChange() {
    if (m_error) {
        m_error = false;
        m_errorMessage.clear();
    }
    // While saving, only the error is cleared; the button stays in Loading.
    if (m_saveState != ButtonState::Loading)
        m_saveState = !m_nama.trimmed().isEmpty() && m_akademik.lengkap() && teleponValid()
                          ? ButtonState::Enable
                          : ButtonState::Disable;
    emit stateChanged();
}

void EditProfileController::fail(const QString &message, ButtonState::Value state) {
    m_error = true;
    m_errorMessage = message;
    m_saveState = state;
    emit stateChanged();
}

void EditProfileController::simpan() {
    if (m_saveState == ButtonState::Loading)
        return;
    // A thrown failure shows its message and re-enables the button for another try.
    guarded(this, save(), [this](const QString &message) { fail(message, ButtonState::Enable); });
}

Task<void> EditProfileController::save() {
    QPointer<EditProfileController> self(this);
    // Checked again because `simpan` only refuses while Loading, so a disabled button's state can
    // reach here. `fail` keeps that state.
    if (m_nama.trimmed().isEmpty() || !m_akademik.lengkap() || !teleponValid()) {
        fail(belumLengkap, m_saveState);
        co_return;
    }
    m_saveState = ButtonState::Loading;
    emit stateChanged();
    endpoints::ProfileUpdate update;
    update.nama = m_nama.trimmed();
    update.noTelepon = m_telepon.trimmed();
    // With no gender chosen, the field is left out of the update.
    if (!m_gender.isEmpty())
        update.jenisKelamin = m_gender;
    update.profil = m_akademik.toJson();
    const APIResponse<AuthProfile> response =
        co_await orFailure(endpoints::updateYourProfile(m_client, update));
    if (!self)
        co_return;
    if (!response.data) {
        const bool offline = response.error && response.error->isConnectionError();
        QString message = offline
                              ? QStringLiteral("Kesalahan koneksi")
                              : pesanLayanan(response.error ? response.error->body.toObject().value(
                                                                  QStringLiteral("message"))
                                                            : QJsonValue(),
                                             QStringLiteral("\n"));
        if (message.isEmpty())
            message = QStringLiteral("Profil gagal diperbarui");
        // Enable, unlike the password form: the same data may be sent again.
        fail(message, ButtonState::Enable);
        co_return;
    }
    // Every screen that shows the member follows the session: the answer shows at once, the
    // reload then brings what the service derived from it.
    m_session.setProfile(*response.data);
    co_await m_session.reloadProfile();
    if (!self)
        co_return;
    m_saveState = ButtonState::Enable;
    emit stateChanged();
    // Kept in a local before `back()`, so nothing after it reads a member of this object.
    Messages &messages = m_messages;
    m_router.back();
    messages.showSnackbarSukses(QStringLiteral("Profil berhasil diperbarui"));
}

}  // namespace halora
