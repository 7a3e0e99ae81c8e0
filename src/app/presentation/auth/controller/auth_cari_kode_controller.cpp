/*
 * Loads the public campus list at init and keeps it whole in m_campuses, while the CampusModel
 * holds only the campuses matching the query. setQuery filters again locally, with no new request.
 * pilih hands the chosen campus's code back to the previous screen through the router. LoadState
 * changes are forwarded as changed.
 */
#include "presentation/auth/controller/auth_cari_kode_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/router.h"
#include "presentation/auth/controller/perguruan_tinggi.h"

namespace halora {

AuthCariKodeController::AuthCariKodeController(APIClient &client, Router &router, QObject *parent)
    : Controller(parent), m_client(client), m_router(router) {
    // Lets the page watch one changed signal for both the query and the load state.
    connect(&m_state, &LoadState::changed, this, &AuthCariKodeController::changed);
}

void AuthCariKodeController::onInit() {
    reload();
}

void AuthCariKodeController::reload() {
    // A reply that is not the service's ends in the list's error, never in a spinner.
    guarded(this, muat(), [this](const QString &message) { m_state.fail(message); });
}

void AuthCariKodeController::setQuery(const QString &query) {
    if (m_query == query)
        return;
    m_query = query;
    m_hasil.setCampuses(saringPerguruanTinggi(m_campuses, m_query));
    emit queryChanged();
    emit changed();
}

Task<void> AuthCariKodeController::muat() {
    QPointer<AuthCariKodeController> self(this);
    m_state.start();
    const APIResponse<DaftarPerpustakaanPublik> response =
        co_await endpoints::getPerpustakaanPublik(m_client);
    if (!self)
        co_return;
    // On failure the earlier list stays and is filtered again, so a failed retry keeps the results
    // shown before.
    if (response.data)
        m_campuses = response.data->listPerpustakaan();
    m_hasil.setCampuses(saringPerguruanTinggi(m_campuses, m_query));
    if (!response.data)
        m_state.fail(response.error && response.error->isConnectionError()
                         ? QStringLiteral("Tidak dapat terhubung. Periksa koneksi internet Anda.")
                         : QStringLiteral("Daftar perguruan tinggi gagal dimuat."));
    else
        m_state.finish();
}

void AuthCariKodeController::pilih(int index) {
    const QList<Perpustakaan> &rows = hasil();
    // An index outside the filtered list is ignored.
    if (index < 0 || index >= rows.size())
        return;
    const QString kode = rows[index].kode();
    // An empty code comes back as an invalid QVariant, which AuthLibraryController::cariKode
    // treats as no pick.
    m_router.back(kode.isEmpty() ? QVariant() : QVariant(kode));
}

}  // namespace halora
