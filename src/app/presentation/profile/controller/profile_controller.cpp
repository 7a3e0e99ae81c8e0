#include "presentation/profile/controller/profile_controller.h"

#include <QDir>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>

#include "api/endpoints.h"
#include "core/messages.h"
#include "core/router.h"
#include "routes/app_routes.h"
#include "session/shared_preferences_manager.h"
#include "shared/ui_utils.h"
#include "theme/app_theme.h"
#include "utils/formatting.h"

namespace halora {

namespace {

// The number and its label for each kind of campus member.
QPair<QString, QString> nomorInduk(const ProfilAkademik &profil) {
    const QString civitas = profil.civitas();
    const QString nidn = profil.text(QStringLiteral("nidn"));
    const QString nip = profil.text(QStringLiteral("nip"));
    if (civitas == QLatin1String("Dosen")) {
        if (!nidn.isEmpty())
            return {QStringLiteral("NIDN/NIDK"), nidn};
        return {nip.isEmpty() ? QStringLiteral("NIDN/NIDK") : QStringLiteral("NIP"), nip};
    }
    if (civitas == QLatin1String("Staf"))
        return {QStringLiteral("NIP"), nip};
    return {QStringLiteral("NIM"), profil.text(QStringLiteral("nim"))};
}

QString tanggalLahir(const QString &text) {
    if (text.trimmed().isEmpty())
        return QString();
    const QDate date = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    return date.isValid() ? formatTanggal(QDateTime(date, QTime(12, 0))) : text;
}

}  // namespace

ProfileController::ProfileController(APIClient &client, SharedPreferencesManager &preferences,
                                     Router &router, Messages &messages, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_preferences(preferences)
    , m_router(router)
    , m_messages(messages) {}

void ProfileController::onInit() {
    muatProfil();
}

QString ProfileController::nama() const {
    return m_profile && !m_profile->nama().isEmpty() ? m_profile->nama() : QStringLiteral("-");
}

QString ProfileController::nomorKeanggotaan() const {
    return m_profile ? m_profile->nomorKeanggotaan() : QString();
}

bool ProfileController::isPending() const {
    return m_profile && m_profile->isPending().value_or(false);
}

int ProfileController::totalBukuFisikDipinjam() const {
    return m_profile ? int(m_profile->integer(QStringLiteral("totalBukuFisikDipinjam")).value_or(0))
                     : 0;
}

QString ProfileController::fotoUrl() const {
    if (!m_profile || m_profile->assetFotoProfilId().isEmpty())
        return QString();
    return UiUtils().publicAsset(m_profile->assetFotoProfilId()).toString();
}

bool ProfileController::perempuan() const {
    return m_profile && m_profile->jenisKelamin() == QLatin1String("Perempuan");
}

QList<QPair<QString, QString>> ProfileController::barisAkademik(const AuthProfile &profile) {
    QList<QPair<QString, QString>> rows{{QStringLiteral("Username"), profile.username()},
                                        {QStringLiteral("Email"), profile.email()},
                                        {QStringLiteral("No. Ponsel"), profile.noTelepon()}};
    if (const std::optional<ProfilAkademik> profil = profile.profil()) {
        const auto text = [&profil](const char *key) { return profil->text(QLatin1String(key)); };
        rows.append({QStringLiteral("Profil Akademik"), profil->civitas()});
        rows.append(nomorInduk(*profil));
        rows.append({QStringLiteral("Program Studi"), text("programStudi")});
        rows.append({QStringLiteral("Fakultas"), text("fakultas")});
        rows.append({QStringLiteral("Unit Kerja"), text("unitKerja")});
        rows.append({QStringLiteral("Tanggal Lahir"), tanggalLahir(text("tanggalLahir"))});
        rows.append({QStringLiteral("Tahun Masuk"), text("tahunMasuk")});
        rows.append({QStringLiteral("Tahun Lulus"), text("tahunLulus")});
        if (profil->civitas() == QLatin1String("Mahasiswa"))
            rows.append({QStringLiteral("Status Mahasiswa"), text("statusMahasiswa")});
    }
    const std::optional<Perpustakaan> library = profile.perpustakaan();
    rows.append(
        {QStringLiteral("Perguruan Tinggi"), library ? library->namaPerguruanTinggi() : QString()});
    rows.append({QStringLiteral("Pengelola Literatur"), library ? library->nama() : QString()});
    QList<QPair<QString, QString>> kept;
    for (const auto &row : rows)
        if (!row.second.trimmed().isEmpty())
            kept.append(row);
    return kept;
}

QVariantList ProfileController::akademik() const {
    QVariantList rows;
    if (!m_profile)
        return rows;
    for (const auto &[label, value] : barisAkademik(*m_profile))
        rows.append(
            QVariantMap{{QStringLiteral("label"), label}, {QStringLiteral("value"), value}});
    return rows;
}

QCoro::Task<void> ProfileController::muatProfil() {
    QPointer<ProfileController> self(this);
    const APIResponse<AuthProfile> response = co_await endpoints::authProfile(m_client);
    if (!self)
        co_return;
    if (response.data) {
        m_profile = *response.data;
        emit profileChanged();
        co_return;
    }
    // A failed reload keeps the profile already shown.
    if (response.error && response.error->isConnectionError())
        m_messages.showSnackbarGagal(QStringLiteral("Terjadi kesalahan koneksi"));
    else
        m_messages.showSnackbarGagal(
            response.error ? response.error->message() : QString(),
            QStringLiteral("Error %1").arg(response.statusCode.value_or(0)));
}

QString ProfileController::photoFailure(const std::optional<APIError> &error,
                                        const QString &fallback) const {
    if (error && error->isConnectionError())
        return QStringLiteral("Kesalahan koneksi");
    const QJsonValue message =
        error ? error->body.toObject().value(QStringLiteral("message")) : QJsonValue();
    if (!message.isUndefined() && !message.isNull())
        return message.isString()
                   ? message.toString()
                   : QString::fromUtf8(
                         QJsonDocument(QJsonArray{message}).toJson(QJsonDocument::Compact))
                         .mid(1)
                         .chopped(1);
    return fallback;
}

QCoro::Task<void> ProfileController::gantiFotoProfil(QUrl file) {
    if (m_photoBusy || !file.isLocalFile())
        co_return;
    QPointer<ProfileController> self(this);
    setPhotoBusy(true);
    // Scaled down and re-encoded like a phone's gallery picker would hand it over.
    QImageReader reader(file.toLocalFile());
    reader.setAutoTransform(true);
    QImage image = reader.read();
    QTemporaryDir scratch;
    const QString upload =
        QDir(scratch.path()).filePath(QFileInfo(file.toLocalFile()).completeBaseName() + ".jpg");
    if (image.isNull() || !image
                               .scaled(image.size().boundedTo(QSize(1024, 1024)),
                                       Qt::KeepAspectRatio, Qt::SmoothTransformation)
                               .save(upload, "JPEG", 85)) {
        m_messages.showSnackbarGagal(QStringLiteral("Gagal mengunggah foto"));
        setPhotoBusy(false);
        co_return;
    }
    const APIResponse<QJsonObject> response =
        co_await endpoints::updateFotoProfil(m_client, upload);
    if (!self)
        co_return;
    const QString sukses = QStringLiteral("Foto profil berhasil diganti");
    const QString gagal = QStringLiteral("Gagal mengunggah foto");
    co_await selesaiFoto(response, sukses, gagal);
}

QCoro::Task<void> ProfileController::hapusFotoProfil() {
    if (m_photoBusy)
        co_return;
    QPointer<ProfileController> self(this);
    setPhotoBusy(true);
    const APIResponse<QJsonObject> response = co_await endpoints::deleteFotoProfil(m_client);
    if (!self)
        co_return;
    const QString sukses = QStringLiteral("Foto profil dihapus");
    const QString gagal = QStringLiteral("Gagal menghapus foto");
    co_await selesaiFoto(response, sukses, gagal);
}

QCoro::Task<void> ProfileController::selesaiFoto(const APIResponse<QJsonObject> &response,
                                                 const QString &sukses, const QString &gagal) {
    QPointer<ProfileController> self(this);
    if (response.data) {
        co_await muatProfil();
        if (!self)
            co_return;
        m_messages.showSnackbarSukses(sukses);
    } else {
        m_messages.showSnackbarGagal(photoFailure(response.error, gagal));
    }
    setPhotoBusy(false);
}

QCoro::Task<void> ProfileController::logout() {
    QPointer<ProfileController> self(this);
    m_logoutState = ButtonState::Loading;
    emit stateChanged();
    // Signing out never fails visibly: whatever the service says, the device forgets the session.
    co_await endpoints::logout(m_client);
    if (!self)
        co_return;
    AppTheme::changePerpusTheme();
    try {
        co_await m_preferences.clearAuthStorage();
    } catch (const SessionStoreError &) {
    }
    if (!self)
        co_return;
    m_logoutState = ButtonState::Enable;
    emit stateChanged();
    m_router.offAllNamed(Routes::authLibrary);
}

void ProfileController::setPhotoBusy(bool busy) {
    m_photoBusy = busy;
    emit stateChanged();
}

}  // namespace halora
