/*
 * Drives the offline list. It reads the member's rows, either through the rows hook or straight
 * from the local table, and keeps only books whose book file exists on the device and whose title
 * contains the search text. It then hands them to the model together with the hooked "now". Typing
 * restarts a single-shot timer that calls reload. Each load takes a generation number, and a load
 * that finishes after a newer one started is dropped. cobaLagi asks the service again and goes
 * back to the splash route once the service answers with anything other than a connection error.
 */
#include "presentation/offline/controller/offline_page_controller.h"

#include <QFile>
#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/router.h"
#include "core/routes.h"
#include "sql/buku_queries.h"
#include "storage/book_file_service.h"
#include "storage/session_keys.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

OfflinePageController::OfflinePageController(APIClient &client, SQLHelper &sql,
                                             BookFileService &files,
                                             SharedPreferencesManager &preferences, Router &router,
                                             Hooks hooks, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_sql(sql)
    , m_files(files)
    , m_preferences(preferences)
    , m_router(router)
    , m_hooks(std::move(hooks))
    , m_books(this) {
    // The timer is single-shot and restarted by search on every change, so the list reloads 250 ms
    // after the last keystroke, not once for each keystroke.
    m_searchTimer.setSingleShot(true);
    m_searchTimer.setInterval(searchDelayMs);
    connect(&m_searchTimer, &QTimer::timeout, this, &OfflinePageController::reload);
}

void OfflinePageController::onInit() {
    reload();
}

void OfflinePageController::reload() {
    // This handler runs when a load fails with a message. It still ends the loading state and
    // emits loaded, so waiters are released and the spinner stops.
    guarded(this, load(), [this](const QString &) {
        // The list stays as it was; the device could not be read this time.
        setLoading(false);
        emit loaded();
    });
}

void OfflinePageController::setLoading(bool loading) {
    if (loading)
        m_state.start();
    else
        m_state.finish();
}

Task<void> OfflinePageController::load() {
    QPointer<OfflinePageController> self(this);
    // The number is taken before the first suspension. The check after the rows arrive drops this
    // load if reload started another in the meantime.
    const int generation = ++m_generation;
    setLoading(true);
    const std::optional<QString> member =
        co_await m_preferences.readPref<QString>(SessionKeys::idUser);
    if (!self)
        co_return;
    QList<ModelBukuSql> rows;
    if (m_hooks.rows)
        rows = co_await m_hooks.rows(member.value_or(QString()));
    else
        rows = co_await getBukuSQLite(m_sql, member.value_or(QString()));
    if (!self || generation != m_generation)
        co_return;
    // The search text is read after the rows arrive, so typing done during the read already
    // applies to this result.
    const QString text = m_searchText;
    QList<ModelBukuSql> stored;
    for (const ModelBukuSql &row : rows) {
        // Only books that were opened once have a copy; one dropped as damaged has none left.
        if (!row.assetBukuPath || row.assetBukuPath->isEmpty() ||
            !QFile::exists(m_files.fileFor(row.idBuku)))
            continue;
        // Matching uses contains with case sensitivity: "Buku" does not match "buku".
        if (!text.isEmpty() && !row.judul.contains(text, Qt::CaseSensitive))
            continue;
        stored.append(row);
    }
    m_books.setRows(stored, m_hooks.now());
    setLoading(false);
    emit loaded();
}

void OfflinePageController::search(const QString &text) {
    // Any pending delayed reload is cancelled first. An empty text then reloads at once, and any
    // other text waits for the timer.
    m_searchTimer.stop();
    if (m_searchText != text) {
        m_searchText = text;
        emit searchTextChanged();
    }
    if (text.isEmpty())
        reload();
    else
        m_searchTimer.start();
}

void OfflinePageController::onSearch() {
    m_searchOpen = !m_searchOpen;
    emit searchOpenChanged();
}

void OfflinePageController::cobaLagi() {
    // While one check runs, further taps are ignored.
    if (m_checking)
        return;
    // On failure the message is shown through checkMessage, and checking is cleared so the button
    // works again.
    guarded(this, check(), [this](const QString &message) {
        m_checking = false;
        m_checkMessage = message;
        emit checkingChanged();
    });
}

Task<void> OfflinePageController::check() {
    QPointer<OfflinePageController> self(this);
    m_checking = true;
    m_checkMessage.clear();
    // One signal covers both properties, since checking and checkMessage share checkingChanged.
    emit checkingChanged();
    const APIResponse<AuthValidate> response = co_await endpoints::authValidate(m_client);
    if (!self)
        co_return;
    m_checking = false;
    // Only a missing answer caused by a connection error keeps the member offline. Any other
    // outcome, including an error response that isConnectionError rejects, counts as the service
    // answering and leads to the splash route.
    if (!response.data && response.error && response.error->isConnectionError()) {
        m_checkMessage = QStringLiteral(
            "Layanan belum dapat dihubungi. Anda tetap dapat membaca "
            "buku yang tersimpan.");
        emit checkingChanged();
        co_return;
    }
    emit checkingChanged();
    // The service answers: the start-up screen decides where the member goes.
    m_router.offAllNamed(Routes::splash);
}

void OfflinePageController::kembali() {
    // Opened from a screen of the app (the service failed while signed in): back to it.
    if (m_router.depth() > 1)
        m_router.back();
    else
        m_router.offAllNamed(Routes::splash);
}

}  // namespace halora
