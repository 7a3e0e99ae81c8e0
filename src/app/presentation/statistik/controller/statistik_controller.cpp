/*
 * Loads the statistics page's three figures (a reading summary, category counts and per-day
 * reading time) as three requests joined by one load, and exposes them as properties and list
 * models. Each loader stores only its own result, and the shared load state finishes once all
 * three are done. That state's change signal is forwarded as the controller's, and this is what
 * tells the page to read the totals and the axis again.
 */
#include "presentation/statistik/controller/statistik_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"

namespace halora {

StatistikController::StatistikController(APIClient &client, QObject *parent)
    : Controller(parent), m_client(client) {
    // The loaders set their members without emitting changed, so the totals, the axis and
    // weekWithoutReading are read again only through this forwarded signal.
    connect(&m_state, &LoadState::changed, this, &StatistikController::changed);
}

void StatistikController::onInit() {
    load();
}

void StatistikController::load() {
    // Nothing is shown for a failed statistic: its section shows its empty state.
    guarded(this, loadAll(), [this](const QString &) { m_state.finish(); });
}

Task<void> StatistikController::loadAll() {
    QPointer<StatistikController> self(this);
    m_state.start();
    // The three requests run at once; each fills only its own part.
    Task<void> ringkasan = loadSummary();
    Task<void> kategori = loadCategories();
    Task<void> durasi = loadDurations();
    // The load state finishes only after all three loaders have stored their results.
    co_await ringkasan;
    co_await kategori;
    co_await durasi;
    if (!self)
        co_return;
    m_state.finish();
}

Task<void> StatistikController::loadSummary() {
    QPointer<StatistikController> self(this);
    const APIResponse<RingkasanAnggota> reply =
        co_await orFailure(endpoints::getRingkasanAnggota(m_client));
    // A failed reply leaves no summary, so both totals then read zero.
    if (self)
        m_ringkasan = reply.data;
}

Task<void> StatistikController::loadCategories() {
    QPointer<StatistikController> self(this);
    const APIResponse<StatistikKategori> reply =
        co_await orFailure(endpoints::getStatistikKategori(m_client));
    // A missing reply clears the ring rather than keeping the previous categories.
    if (self)
        m_kategori.setRows(reply.data ? potonganKategori(reply.data->listData())
                                      : QList<KategoriPotongan>());
}

Task<void> StatistikController::loadDurations() {
    QPointer<StatistikController> self(this);
    const APIResponse<StatistikDurasi> reply =
        co_await orFailure(endpoints::getStatistikDurasi(m_client));
    if (!self)
        co_return;
    const QList<DurasiBatang> bars =
        reply.data ? DurasiModel::fromDays(reply.data->listData()) : QList<DurasiBatang>();
    double largest = 0;
    for (const DurasiBatang &bar : bars)
        largest = std::max(largest, bar.menit);
    // The largest day decides both the axis top and the empty-week flag; a largest day of 75
    // minutes gives a top of 90.
    m_largestDay = largest;
    m_axisTop = SkalaDurasi::batasAtas(largest);
    m_durasi.setBars(bars);
}

QString StatistikController::totalBukuDibaca() const {
    return QString::number(m_ringkasan ? m_ringkasan->totalBukuDibaca() : 0);
}

QString StatistikController::totalWaktuBaca() const {
    return formatDurasi(m_ringkasan ? m_ringkasan->totalDurasiMembaca() : 0);
}

QStringList StatistikController::axisLabels() const {
    QStringList labels;
    // Four evenly spaced labels from 0 to the top; a top of 90 gives "0m", "30m", "1j" and "1,5j".
    for (int i = 0; i <= 3; ++i)
        labels.append(SkalaDurasi::label(m_axisTop * i / 3));
    return labels;
}

}  // namespace halora
