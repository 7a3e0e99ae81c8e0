/*
 * Shows the session's profile on the profile tab. The getters read Session::profile on every call.
 * The academic facts are rebuilt into m_akademik once at construction and again whenever the
 * session emits profileChanged. Changing and removing the photo share one busy flag and both end
 * in finishPhoto, which reloads the profile on success. Sign-out tells the service, clears stored
 * credentials, clears the session and library, and moves to the library sign-in route, even when
 * either of the first two steps throws.
 */
#include "presentation/profile/controller/profile_controller.h"

#include <QCoroFuture>
#include <QDir>
#include <QImageReader>
#include <QPointer>
#include <QTemporaryDir>
#include <QtConcurrent/QtConcurrentRun>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/log_categories.h"
#include "core/messages.h"
#include "core/router.h"
#include "core/routes.h"
#include "session/library.h"
#include "session/session.h"
#include "shared/ui_utils.h"
#include "storage/shared_preferences_manager.h"
#include "utils/formatting.h"

namespace halora {

namespace {

// The number and its label for each kind of campus member.
QPair<QString, QString> nomorInduk(const ProfilAkademik &profil) {
    // A lecturer with an NIDN gets it as "NIDN/NIDK". Without one, an NIP is shown as "NIP", and
    // with neither the label is "NIDN/NIDK" with an empty value, which barisAkademik then drops.
    // Staff get "NIP", and every other civitas gets "NIM".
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
    // Only the first 10 characters are parsed as an ISO date, so a full timestamp is reduced to
    // its date part. Text that cannot be parsed is returned as it came.
    const QDate date = QDate::fromString(text.trimmed().left(10), Qt::ISODate);
    return date.isValid() ? formatTanggal(QDateTime(date, QTime(12, 0))) : text;
}

}  // namespace

ProfileController::ProfileController(APIClient &client, SharedPreferencesManager &preferences,
                                     Router &router, Messages &messages, Session &session,
                                     Library &library, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_preferences(preferences)
    , m_router(router)
    , m_messages(messages)
    , m_session(session)
    , m_library(library) {
    // The second connection rebuilds the facts whenever the profile changes. The direct call below
    // fills them once, for the profile already held.
    connect(&m_session, &Session::profileChanged, this, &ProfileController::profileChanged);
    connect(&m_session, &Session::profileChanged, this, &ProfileController::showAkademik);
    showAkademik();
}

void ProfileController::showAkademik() {
    QList<Fact> rows;
    // Without a profile the facts are set to an empty list.
    if (profile())
        for (const auto &[label, value] : barisAkademik(*profile()))
            rows.append(Fact{label, value});
    m_akademik.setFacts(rows);
}

void ProfileController::onInit() {
    // The shell's profile tab opens on what the session knows; a reload brings it up to date.
    if (!m_session.hasProfile())
        guarded(this, m_session.ready(), {});
}

void ProfileController::reload() {
    guarded(this, m_session.reloadProfile(),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

void ProfileController::changePhoto(const QUrl &file) {
    guarded(this, gantiFotoProfil(file), [this](const QString &message) {
        setPhotoBusy(false);
        m_messages.showSnackbarGagal(message);
    });
}

void ProfileController::removePhoto() {
    guarded(this, hapusFotoProfil(), [this](const QString &message) {
        setPhotoBusy(false);
        m_messages.showSnackbarGagal(message);
    });
}

void ProfileController::logout() {
    guarded(this, signOut(), [this](const QString &) {
        // Signing out never fails visibly: the device forgets the session whatever happened.
        m_logoutState = ButtonState::Enable;
        emit stateChanged();
        m_session.clear();
        m_library.clear();
        m_router.offAllNamed(Routes::authLibrary);
    });
}

const std::optional<AuthProfile> &ProfileController::profile() const {
    return m_session.profile();
}

QString ProfileController::nama() const {
    // "-" stands in for a missing profile or an empty name.
    return profile() && !profile()->nama().isEmpty() ? profile()->nama() : QStringLiteral("-");
}

QString ProfileController::nomorKeanggotaan() const {
    return profile() ? profile()->nomorKeanggotaan() : QString();
}

bool ProfileController::isPending() const {
    return profile() && profile()->isPending().value_or(false);
}

int ProfileController::totalBukuFisikDipinjam() const {
    // An absent counter counts as 0.
    return profile() ? int(profile()->integer(QStringLiteral("totalBukuFisikDipinjam")).value_or(0))
                     : 0;
}

QString ProfileController::fotoUrl() const {
    if (!profile() || profile()->assetFotoProfilId().isEmpty())
        return QString();
    return UiUtils().publicAsset(profile()->assetFotoProfilId()).toString();
}

bool ProfileController::perempuan() const {
    return profile() && profile()->jenisKelamin() == QLatin1String("Perempuan");
}

QList<QPair<QString, QString>> ProfileController::barisAkademik(const AuthProfile &profile) {
    // Contact rows come first. Academic rows are added only when the profile has a profil, with
    // "Status Mahasiswa" only for students. The campus and library rows come last. Every row whose
    // value is blank after trimming is then dropped, so a missing email or NIP leaves no empty
    // line.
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

QString ProfileController::photoFailure(const std::optional<APIError> &error,
                                        const QString &fallback) const {
    // A connection error gets a fixed text. A string "message" is used as it is. Any other
    // non-null message is written as compact JSON by wrapping it in an array and cutting off the
    // outer brackets: ["a","b"] becomes [["a","b"]], and cutting yields ["a","b"]. With no error,
    // or an absent or null message, the caller's fallback is used.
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

Task<void> ProfileController::gantiFotoProfil(QUrl file) {
    // A photo action already running, or a URL that is not a local file, ends this at once without
    // any message.
    if (m_photoBusy || !file.isLocalFile())
        co_return;
    QPointer<ProfileController> self(this);
    setPhotoBusy(true);
    // Scaled down and re-encoded like a phone's gallery picker would hand it over, on a worker
    // thread: a large photo takes long enough to freeze the window.
    const QString source = file.toLocalFile();
    // The scratch folder lives in the coroutine frame, so the prepared JPEG stays on disk until
    // the upload and finishPhoto are done.
    QTemporaryDir scratch;
    const QString upload =
        QDir(scratch.path()).filePath(QFileInfo(source).completeBaseName() + ".jpg");
    // The worker lambda captures copies of both paths. Auto-transform applies the image's stored
    // orientation. The size is capped to fit within 1024×1024 with its aspect kept, so 4000×3000
    // becomes 1024×768 while smaller images keep their size. The result is saved as JPEG at
    // quality 85, and a failed read or save yields false.
    const bool prepared = co_await QtConcurrent::run([source, upload] {
        QImageReader reader(source);
        reader.setAutoTransform(true);
        const QImage image = reader.read();
        return !image.isNull() && image
                                      .scaled(image.size().boundedTo(QSize(1024, 1024)),
                                              Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                      .save(upload, "JPEG", 85);
    });
    if (!self)
        co_return;
    // A photo that could not be read or re-encoded is never uploaded. The failure is shown and the
    // busy flag released.
    if (!prepared) {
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
    co_await finishPhoto(response, sukses, gagal);
}

Task<void> ProfileController::hapusFotoProfil() {
    if (m_photoBusy)
        co_return;
    QPointer<ProfileController> self(this);
    setPhotoBusy(true);
    const APIResponse<QJsonObject> response = co_await endpoints::deleteFotoProfil(m_client);
    if (!self)
        co_return;
    const QString sukses = QStringLiteral("Foto profil dihapus");
    const QString gagal = QStringLiteral("Gagal menghapus foto");
    co_await finishPhoto(response, sukses, gagal);
}

Task<void> ProfileController::finishPhoto(const APIResponse<QJsonObject> &response,
                                          const QString &sukses, const QString &gagal) {
    QPointer<ProfileController> self(this);
    // On success the profile is reloaded before the confirmation, so the new photo id is in the
    // session when the message shows.
    if (response.data) {
        co_await m_session.reloadProfile();
        if (!self)
            co_return;
        m_messages.showSnackbarSukses(sukses);
    } else {
        m_messages.showSnackbarGagal(photoFailure(response.error, gagal));
    }
    // The flag is released on both paths. If the reload throws instead, the failure handler in
    // changePhoto or removePhoto releases it.
    setPhotoBusy(false);
}

Task<void> ProfileController::signOut() {
    QPointer<ProfileController> self(this);
    m_logoutState = ButtonState::Loading;
    emit stateChanged();
    // Signing out never fails visibly: whatever the service answers (a web page, a server error,
    // nothing at all), the device forgets the session before the campus screen shows.
    try {
        // Each step catches std::exception on its own, so a failed service call still lets the
        // stored credentials be cleared.
        co_await endpoints::logout(m_client);
    } catch (const std::exception &error) {
        qCInfo(lcSession, "The service's sign-out failed (%s); signing out on this device",
               error.what());
    }
    try {
        co_await m_preferences.clearAuthStorage();
    } catch (const std::exception &error) {
        qCWarning(lcSession, "The keyring could not be cleared at sign-out: %s", error.what());
    }
    // If the controller was destroyed while waiting, the session and library are left as they
    // were.
    if (!self)
        co_return;
    m_session.clear();
    m_library.clear();
    m_logoutState = ButtonState::Enable;
    emit stateChanged();
    m_router.offAllNamed(Routes::authLibrary);
}

// stateChanged is shared with the logout button state, so QML rereads both whenever either
// changes.
void ProfileController::setPhotoBusy(bool busy) {
    m_photoBusy = busy;
    emit stateChanged();
}

}  // namespace halora
