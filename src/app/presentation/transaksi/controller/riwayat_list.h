#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDate>
#include <QUrl>

#include "core/load_state.h"
#include "presentation/shared/row_list_model.h"
#include "presentation/transaksi/controller/riwayat.h"

namespace halora {

// The cards of a history list: roles "judul", "penulis", "sampul" (the cover's address),
// "statusLabel", "nada" (NadaStatus as a number), "detail" and "detailTerlambat".
class RiwayatModel : public halora::RowListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Filled by its controller")
public:
    enum Role {
        JudulRole = Qt::UserRole + 1,
        PenulisRole,
        SampulRole,
        StatusLabelRole,
        NadaRole,
        DetailRole,
        DetailTerlambatRole
    };

    using RowListModel::RowListModel;

    int rowCount(const QModelIndex &parent = {}) const override {
        return parent.isValid() ? 0 : int(m_entries.size());
    }
    QVariant data(const QModelIndex &index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    void setEntries(QList<RiwayatEntry> entries) { replaceRows(m_entries, std::move(entries)); }
    const QList<RiwayatEntry> &entries() const { return m_entries; }

private:
    QList<RiwayatEntry> m_entries;
};

// One history list with its search, status and date filters, applied on the device to the
// whole list the service returned. Its controller loads it; the list asks through
// `reloadRequested` (the pull-to-refresh, the retry of a failed load).
class RiwayatList : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its controller")
    Q_PROPERTY(halora::RiwayatModel *shown READ shown CONSTANT)
    // Loading the list; a failure keeps what was loaded before.
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    // Loaded, and nothing passes the filters.
    Q_PROPERTY(bool empty READ empty NOTIFY changed)
    Q_PROPERTY(QString search READ search NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)
    Q_PROPERTY(QDate dari READ dari NOTIFY changed)
    Q_PROPERTY(QDate sampai READ sampai NOTIFY changed)
    // "01/03/2025 – 03/03/2025", empty while no range is chosen.
    Q_PROPERTY(QString rangeText READ rangeText NOTIFY changed)
public:
    explicit RiwayatList(QObject *parent = nullptr);

    Q_INVOKABLE void setSearch(const QString &text);
    Q_INVOKABLE void setStatus(const QString &status);
    // Both dates, or an invalid pair for none; an end before its start changes nothing.
    Q_INVOKABLE bool setRange(const QDate &dari, const QDate &sampai);
    // Search, status and range back to nothing.
    Q_INVOKABLE void clearFilters();
    // The range alone.
    Q_INVOKABLE void clearRange() { setRange({}, {}); }
    Q_INVOKABLE void reload() { emit reloadRequested(); }

    void setLoading();
    void setEntries(QList<RiwayatEntry> entries);
    void setFailed(const QString &message);

    RiwayatModel *shown() { return &m_shown; }
    LoadState *state() { return &m_state; }
    bool empty() const { return m_state.done() && m_shown.count() == 0; }
    QString search() const { return m_filter.search; }
    QString status() const { return m_filter.status; }
    QDate dari() const { return m_filter.dari; }
    QDate sampai() const { return m_filter.sampai; }
    QString rangeText() const;

signals:
    void changed();
    void reloadRequested();

private:
    void refresh();

    QList<RiwayatEntry> m_entries;
    RiwayatFilter m_filter;
    RiwayatModel m_shown;
    LoadState m_state;
};

}  // namespace halora
