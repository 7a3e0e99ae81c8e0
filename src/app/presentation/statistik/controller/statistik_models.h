#pragma once

#include <QtQml/qqmlregistration.h>

#include "presentation/shared/row_list_model.h"
#include "presentation/statistik/controller/statistik_format.h"

namespace halora {

// One day of the reading-time chart.
struct DurasiBatang {
    QString label;  // the day of the month under the bar
    double menit = 0;
    bool peak = false;
    QString teks;  // the reading time, "1j 2m"
    bool operator==(const DurasiBatang &) const = default;
};

// The bars of the reading-time chart: roles "label", "menit", "peak" and "teks".
class DurasiModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { LabelRole = Qt::UserRole + 1, MenitRole, PeakRole, TeksRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_bars.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setBars(QList<DurasiBatang> bars) { replaceRows(m_bars, std::move(bars)); }
    const QList<DurasiBatang> &bars() const { return m_bars; }

    // The bars of the service's days, in its order: the first largest day is the peak.
    static QList<DurasiBatang> fromDays(const QList<DurasiHarian> &days);

private:
    QList<DurasiBatang> m_bars;
};

// The ring's categories: roles "nama", "jumlah" and "warna".
class KategoriStatModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role { NamaRole = Qt::UserRole + 1, JumlahRole, WarnaRole };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_rows.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setRows(QList<KategoriPotongan> rows) { replaceRows(m_rows, std::move(rows)); }

private:
    QList<KategoriPotongan> m_rows;
};

}  // namespace halora
