#pragma once

#include <QtQml/qqmlregistration.h>
#include <QCoroTask>
#include <QVariantList>
#include <optional>

#include "api/api_response.h"
#include "api/records/shared_records.h"
#include "core/controller.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Messages;
class Router;
class SharedPreferencesManager;

// The signed-in member's profile for the whole application, and the profile screen's actions:
// the photo, and signing out.
class ProfileController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by the registry")
    Q_PROPERTY(bool hasProfile READ hasProfile NOTIFY profileChanged)
    Q_PROPERTY(QString nama READ nama NOTIFY profileChanged)
    Q_PROPERTY(QString nomorKeanggotaan READ nomorKeanggotaan NOTIFY profileChanged)
    Q_PROPERTY(bool isPending READ isPending NOTIFY profileChanged)
    Q_PROPERTY(int totalBukuFisikDipinjam READ totalBukuFisikDipinjam NOTIFY profileChanged)
    Q_PROPERTY(QString fotoUrl READ fotoUrl NOTIFY profileChanged)
    Q_PROPERTY(bool perempuan READ perempuan NOTIFY profileChanged)
    // Label and value maps ("label", "value") of the academic rows.
    Q_PROPERTY(QVariantList akademik READ akademik NOTIFY profileChanged)
    Q_PROPERTY(int logoutState READ logoutState NOTIFY stateChanged)
    Q_PROPERTY(bool photoBusy READ photoBusy NOTIFY stateChanged)
public:
    ProfileController(APIClient &client, SharedPreferencesManager &preferences, Router &router,
                      Messages &messages, QObject *parent = nullptr);

    void onInit() override;

    const std::optional<AuthProfile> &profile() const { return m_profile; }
    bool hasProfile() const { return m_profile.has_value(); }
    QString nama() const;
    QString nomorKeanggotaan() const;
    bool isPending() const;
    int totalBukuFisikDipinjam() const;
    QString fotoUrl() const;
    bool perempuan() const;
    QVariantList akademik() const;
    int logoutState() const { return m_logoutState; }
    bool photoBusy() const { return m_photoBusy; }

    QCoro::Task<void> muatProfil();
    Q_INVOKABLE void muatUlang() { muatProfil(); }
    // Uploads the picked image (scaled to at most 1024 × 1024, JPEG quality 85) as the photo.
    Q_INVOKABLE void gantiFoto(const QUrl &file) { gantiFotoProfil(file); }
    QCoro::Task<void> gantiFotoProfil(QUrl file);
    Q_INVOKABLE void hapusFoto() { hapusFotoProfil(); }
    QCoro::Task<void> hapusFotoProfil();
    Q_INVOKABLE void keluar() { logout(); }
    QCoro::Task<void> logout();

    // The academic rows of a profile, without the pairs whose value is blank.
    static QList<QPair<QString, QString>> barisAkademik(const AuthProfile &profile);

signals:
    void profileChanged();
    void stateChanged();

private:
    void setPhotoBusy(bool busy);
    // The end of a photo change or removal; the caller awaits it, so the references outlive it.
    QCoro::Task<void> selesaiFoto(const APIResponse<QJsonObject> &response, const QString &sukses,
                                  const QString &gagal);
    QString photoFailure(const std::optional<APIError> &error, const QString &fallback) const;

    APIClient &m_client;
    SharedPreferencesManager &m_preferences;
    Router &m_router;
    Messages &m_messages;
    std::optional<AuthProfile> m_profile;
    int m_logoutState = ButtonState::Enable;
    bool m_photoBusy = false;
};

}  // namespace halora
