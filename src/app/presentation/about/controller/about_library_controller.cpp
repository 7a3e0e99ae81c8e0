/*
 * Loads the member's campus library record for the about screen and turns it into display values.
 * `onInit` and `reload` run `load()` through `guarded()`: it reads the stored library code, asks
 * the service for that library, and either keeps the record or marks the shared `LoadState` as
 * failed. Each change signal of `m_state` is forwarded as `libraryChanged`, the notify signal of
 * every record-derived property, so the page re-reads them as loading moves on. The static helpers
 * `namaTampil` and `kontak` pick and order the shown text from a record. The getters return empty
 * values until a record has arrived.
 */
#include "presentation/about/controller/about_library_controller.h"

#include <QJsonObject>
#include <QPointer>

#include "api/endpoints.h"
#include "api/service_failure.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

namespace {

// A value the service may send as text or as a number.
QString textOf(const QJsonValue &value) {
    // Strings come back trimmed, and an integral number such as 1985 becomes "1985". Null,
    // missing, object and array values yield an empty string, which every caller treats as absent.
    if (value.isString())
        return value.toString().trimmed();
    if (value.isDouble())
        return QString::number(value.toInteger());
    return {};
}

}  // namespace

AboutLibraryController::AboutLibraryController(APIClient &client,
                                               SharedPreferencesManager &preferences,
                                               Messages &messages, QObject *parent)
    : Controller(parent), m_client(client), m_preferences(preferences), m_messages(messages) {
    // The page hears of load progress only through this forwarding.
    connect(&m_state, &LoadState::changed, this, &AboutLibraryController::libraryChanged);
}

void AboutLibraryController::onInit() {
    reload();
}

void AboutLibraryController::reload() {
    // Reached when `load()` throws. The state shows the fixed `failureText`, while the snackbar
    // carries the caught message.
    guarded(this, load(), [this](const QString &message) {
        m_state.fail(failureText);
        m_messages.showSnackbarGagal(message);
    });
}

Task<void> AboutLibraryController::load() {
    // `QPointer` notices if the controller is deleted during an await. Each resume checks it
    // before touching a member.
    QPointer<AboutLibraryController> self(this);
    m_state.start();
    const std::optional<QString> kode =
        co_await m_preferences.readPref<QString>(QStringLiteral("kodePerpustakaan"));
    if (!self)
        co_return;
    const APIResponse<Perpustakaan> response =
        co_await endpoints::getOnePerpustakaan(m_client, kode.value_or(QString()));
    if (!self)
        co_return;
    // A reply without data leaves `m_library` untouched, so a record from an earlier successful
    // load stays shown.
    if (!response.data) {
        showServiceFailure(m_messages, response);
        m_state.fail(failureText);
        co_return;
    }
    // The record is in place before `finish()`, so whatever `m_state` announces already sees it.
    m_library = *response.data;
    m_state.finish();
}

QString AboutLibraryController::namaTampil(const Perpustakaan &library) {
    // Falls back from the campus name to the library's own name, then to "-". A name of only
    // spaces counts as empty, but a chosen name is returned untrimmed.
    if (!library.namaPerguruanTinggi().trimmed().isEmpty())
        return library.namaPerguruanTinggi();
    if (!library.nama().trimmed().isEmpty())
        return library.nama();
    return QStringLiteral("-");
}

QStringList AboutLibraryController::kontak(const Perpustakaan &library) {
    // The address detail is nested, so it is read from the raw JSON. Example: a record with no
    // email and no `tahunBerdiri` gives two lines, the address and the phone, in that order.
    const QJsonObject json = library.toJson();
    const QString tahun = textOf(json.value(QStringLiteral("tahunBerdiri")));
    const QStringList lines{
        textOf(
            json.value(QStringLiteral("alamat")).toObject().value(QStringLiteral("detailAlamat"))),
        library.email().trimmed(), library.noTelepon().trimmed(),
        tahun.isEmpty() ? QString() : QStringLiteral("Berdiri ") + tahun};
    QStringList shown;
    for (const QString &line : lines)
        if (!line.isEmpty())
            shown.append(line);
    return shown;
}

QString AboutLibraryController::logoId() const {
    // Empty when no record has loaded or the record has no logo.
    const std::optional<AssetLogo> logo = m_library ? m_library->assetLogo() : std::nullopt;
    return logo ? logo->id() : QString();
}

QString AboutLibraryController::deskripsi() const {
    // Read from the raw JSON through `textOf`, so a numeric description becomes text as well.
    return m_library ? textOf(m_library->toJson().value(QStringLiteral("deskripsi"))) : QString();
}

QString AboutLibraryController::tataTertibId() const {
    const std::optional<AssetLogo> rules = m_library ? m_library->assetTataTertib() : std::nullopt;
    return rules ? rules->id() : QString();
}

}  // namespace halora
