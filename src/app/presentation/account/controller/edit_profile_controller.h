/*
 * Declares the edit-profile controller for QML. Field properties notify through `fieldsChanged`,
 * and button and error properties through `stateChanged`. The academic part is an owned
 * `ProfilAkademikInput` exposed by pointer. The page calls `onInit` to fill the form, the setters
 * on each edit, and `simpan` to save. `save()` is public but is normally started by `simpan`
 * through `guarded()`.
 */
#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/task.h"

#include "core/controller.h"
#include "presentation/auth/controller/profil_akademik_input.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Messages;
class Router;
class Session;

// "/edit-profile": the member's name, phone, gender and academic profile.
class EditProfileController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(QString nama READ nama NOTIFY fieldsChanged)
    Q_PROPERTY(QString telepon READ telepon NOTIFY fieldsChanged)
    // An optional phone number, when typed, must look like one.
    Q_PROPERTY(bool teleponValid READ teleponValid NOTIFY fieldsChanged)
    // 0 "Tidak ingin menyebutkan", 1 "Laki-laki", 2 "Perempuan".
    Q_PROPERTY(int genderIndex READ genderIndex NOTIFY fieldsChanged)
    Q_PROPERTY(halora::ProfilAkademikInput *akademik READ akademik CONSTANT)
    Q_PROPERTY(halora::ButtonState::Value saveState READ saveState NOTIFY stateChanged)
    Q_PROPERTY(bool error READ error NOTIFY stateChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
public:
    // Shown by `save()` when its own checks fail, before any request is sent.
    static inline const QString belumLengkap =
        QStringLiteral("Lengkapi nama dan seluruh data Profil Akademik.");

    EditProfileController(APIClient &client, Messages &messages, Router &router, Session &session,
                          QObject *parent = nullptr);

    void onInit() override;

    QString nama() const { return m_nama; }
    QString telepon() const { return m_telepon; }
    bool teleponValid() const;
    // Not a QML property; the page sees the gender only as `genderIndex`.
    QString gender() const { return m_gender; }
    int genderIndex() const;
    // Owned by the controller, so the pointer stays valid as long as the controller does.
    ProfilAkademikInput *akademik() { return &m_akademik; }
    ButtonState::Value saveState() const { return m_saveState; }
    bool error() const { return m_error; }
    QString errorMessage() const { return m_errorMessage; }

    Q_INVOKABLE void setNama(const QString &text);
    Q_INVOKABLE void setTelepon(const QString &text);
    Q_INVOKABLE void setGenderIndex(int index);
    Q_INVOKABLE void onFormChange();
    // Ignored while a save is running.
    Q_INVOKABLE void simpan();
    Task<void> save();

signals:
    void fieldsChanged();
    void stateChanged();

private:
    // Sets the error and the given button state, then emits one `stateChanged`.
    void fail(const QString &message, ButtonState::Value state);

    APIClient &m_client;
    Messages &m_messages;
    Router &m_router;
    Session &m_session;
    QString m_nama;
    QString m_telepon;
    // Empty when the member prefers not to say.
    QString m_gender;
    ProfilAkademikInput m_akademik;
    // Disable until the first edit runs `onFormChange`.
    ButtonState::Value m_saveState = ButtonState::Disable;
    bool m_error = false;
    QString m_errorMessage;
    // Filling the form on opening is not a change of it.
    bool m_filling = false;
};

}  // namespace halora
