/*
 * Loads the transaction histories into their RiwayatLists. Each list's reloadRequested starts
 * loadInto through guarded. loadInto marks the list as loading, awaits the endpoint, and then
 * either turns every payload item into a card with entryOf or puts the list into its failed state.
 * onInit asks each list to reload; the digital controller starts its two loads together.
 */
#include "presentation/transaksi/controller/transaksi_controllers.h"

#include <QPointer>

#include "api/endpoints.h"
#include "api/service_failure.h"
#include "core/guarded_task.h"
#include "core/messages.h"

namespace halora {

namespace {

// Loads one history into `list`: its cards, or the reason it could not be loaded (told once
// as a snackbar too, the list offering its retry).
template <class Reply>
Task<void> loadInto(QPointer<QObject> owner, RiwayatList *list, Messages &messages,
                    Task<APIResponse<Reply>> call) {
    // Marks the list as loading before the await, so the screen shows loading while the call runs.
    list->setLoading();
    const APIResponse<Reply> reply = co_await std::move(call);
    // The list is a member of the owner, so if the owner is gone after the await, nothing may be
    // touched.
    if (!owner)
        co_return;
    if (!reply.data) {
        showServiceFailure(messages, reply);
        // A connection error gets its own message; every other failure shares one.
        list->setFailed(reply.error && reply.error->isConnectionError()
                            ? QStringLiteral("Terjadi kesalahan koneksi")
                            : QStringLiteral("Riwayat tidak dapat dimuat"));
        co_return;
    }
    // One moment for every card, so all due dates are judged against the same time.
    const QDateTime now = QDateTime::currentDateTime();
    QList<RiwayatEntry> entries;
    for (const auto &item : reply.data->payload())
        entries.append(entryOf(item, now));
    list->setEntries(entries);
}

void start(QObject *owner, RiwayatList *list, Task<void> task) {
    // Whatever message guarded hands to this callback becomes the list's failure.
    guarded(owner, std::move(task), [list](const QString &message) { list->setFailed(message); });
}

}  // namespace

TransaksiDigitalController::TransaksiDigitalController(APIClient &client, Messages &messages,
                                                       QObject *parent)
    : Controller(parent), m_client(client), m_messages(messages) {
    connect(&m_pinjam, &RiwayatList::reloadRequested, this,
            [this] { start(this, &m_pinjam, loadPinjam()); });
    connect(&m_sewa, &RiwayatList::reloadRequested, this,
            [this] { start(this, &m_sewa, loadSewa()); });
}

void TransaksiDigitalController::onInit() {
    // Both loads start without waiting for each other.
    m_pinjam.reload();
    m_sewa.reload();
}

Task<void> TransaksiDigitalController::loadPinjam() {
    return loadInto(this, &m_pinjam, m_messages, endpoints::getPinjamMyHistory(m_client));
}

Task<void> TransaksiDigitalController::loadSewa() {
    return loadInto(this, &m_sewa, m_messages, endpoints::getSewaMyHistory(m_client));
}

TransaksiFisikController::TransaksiFisikController(APIClient &client, Messages &messages,
                                                   QObject *parent)
    : Controller(parent), m_client(client), m_messages(messages) {
    connect(&m_riwayat, &RiwayatList::reloadRequested, this,
            [this] { start(this, &m_riwayat, load()); });
}

void TransaksiFisikController::onInit() {
    m_riwayat.reload();
}

Task<void> TransaksiFisikController::load() {
    return loadInto(this, &m_riwayat, m_messages, endpoints::getTransaksiFisikMyHistory(m_client));
}

}  // namespace halora
