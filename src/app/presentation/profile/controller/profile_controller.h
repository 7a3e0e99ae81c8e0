#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>
#include "core/task.h"

#include "api/api_response.h"
#include "api/records/shared_records.h"
#include "core/controller.h"
#include "presentation/shared/fact_model.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Messages;
class Library;
class Router;
class Session;
class SharedPreferencesManager;

// The profile screen: the member's details as the session knows them, the photo, and signing
// out.
class ProfileController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY profileChanged)
    Q_PROPERTY(QString nama READ nama NOTIFY profileChanged)
    Q_PROPERTY(QString nomorKeanggotaan READ nomorKeanggotaan NOTIFY profileChanged)
    Q_PROPERTY(bool isPending READ isPending NOTIFY profileChanged)
    Q_PROPERTY(int totalBukuFisikDipinjam READ totalBukuFisikDipinjam NOTIFY profileChanged)
    Q_PROPERTY(QString fotoUrl READ fotoUrl NOTIFY profileChanged)
    Q_PROPERTY(bool perempuan READ perempuan NOTIFY profileChanged)
    // Label and value maps ("label", "value") of the academic rows.
    Q_PROPERTY(halora::FactModel *akademik READ akademik CONSTANT)
    Q_PROPERTY(halora::ButtonState::Value logoutState READ logoutState NOTIFY stateChanged)
    Q_PROPERTY(bool photoBusy READ photoBusy NOTIFY stateChanged)
public:
    ProfileController(APIClient &client, SharedPreferencesManager &preferences, Router &router,
                      Messages &messages, Session &session, Library &library,
                      QObject *parent = nullptr);

    void onInit() override;

    const std::optional<AuthProfile> &profile() const;
    bool hasProfile() const { return profile().has_value(); }
    QString nama() const;
    QString nomorKeanggotaan() const;
    bool isPending() const;
    int totalBukuFisikDipinjam() const;
    QString fotoUrl() const;
    bool perempuan() const;
    FactModel *akademik() { return &m_akademik; }
    ButtonState::Value logoutState() const { return m_logoutState; }
    bool photoBusy() const { return m_photoBusy; }

    Q_INVOKABLE void reload();
    // Uploads the picked image (scaled to at most 1024 × 1024, JPEG quality 85) as the photo.
    Q_INVOKABLE void changePhoto(const QUrl &file);
    Task<void> gantiFotoProfil(QUrl file);
    Q_INVOKABLE void removePhoto();
    Task<void> hapusFotoProfil();
    Q_INVOKABLE void logout();
    Task<void> signOut();

    // The academic rows of a profile, without the pairs whose value is blank.
    static QList<QPair<QString, QString>> barisAkademik(const AuthProfile &profile);

signals:
    void profileChanged();
    void stateChanged();

private:
    void showAkademik();
    FactModel m_akademik;
    void setPhotoBusy(bool busy);
    // The end of a photo change or removal; the caller awaits it, so the references outlive it.
    Task<void> finishPhoto(const APIResponse<QJsonObject> &response, const QString &sukses,
                           const QString &gagal);
    QString photoFailure(const std::optional<APIError> &error, const QString &fallback) const;

    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    Router &m_router;
    Messages &m_messages;
    Session &m_session;
    Library &m_library;
    ButtonState::Value m_logoutState = ButtonState::Enable;
    bool m_photoBusy = false;
};

}  // namespace halora
