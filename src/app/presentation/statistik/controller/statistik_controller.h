#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/task.h"

#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/statistik/controller/statistik_models.h"

namespace halora {

class APIClient;

// "/statistik": the member's summary, the categories read most and the reading time of the last
// seven days, as the service recorded them from the reader's reports.
class StatistikController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    // Loading the statistics; a statistic that fails shows its own empty state.
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    Q_PROPERTY(QString totalBukuDibaca READ totalBukuDibaca NOTIFY changed)
    Q_PROPERTY(QString totalWaktuBaca READ totalWaktuBaca NOTIFY changed)
    Q_PROPERTY(halora::KategoriStatModel *kategori READ kategori CONSTANT)
    Q_PROPERTY(halora::DurasiModel *durasi READ durasi CONSTANT)
    // The duration axis: its top in minutes and the labels at 0, a third, two thirds and the top.
    Q_PROPERTY(double axisTop READ axisTop NOTIFY changed)
    Q_PROPERTY(QStringList axisLabels READ axisLabels NOTIFY changed)
    // Days were reported, but not a second of reading among them: no chart of empty bars.
    Q_PROPERTY(bool weekWithoutReading READ weekWithoutReading NOTIFY changed)
public:
    static constexpr int hari = 7;

    explicit StatistikController(APIClient &client, QObject *parent = nullptr);

    void onInit() override;
    // Loads the three statistics again; also the pull-to-refresh.
    Q_INVOKABLE void load();

    LoadState *state() { return &m_state; }
    QString totalBukuDibaca() const;
    QString totalWaktuBaca() const;
    KategoriStatModel *kategori() { return &m_kategori; }
    DurasiModel *durasi() { return &m_durasi; }
    double axisTop() const { return m_axisTop; }
    QStringList axisLabels() const;
    bool weekWithoutReading() const { return m_durasi.rowCount() > 0 && m_largestDay <= 0; }

signals:
    void changed();

private:
    Task<void> loadAll();
    Task<void> loadSummary();
    Task<void> loadCategories();
    Task<void> loadDurations();

    APIClient &m_client;
    LoadState m_state;
    std::optional<RingkasanAnggota> m_ringkasan;
    KategoriStatModel m_kategori;
    DurasiModel m_durasi;
    double m_axisTop = 30;
    double m_largestDay = 0;
};

}  // namespace halora
