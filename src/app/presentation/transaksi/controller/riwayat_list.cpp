/*
 * Shows one history list to QML and filters it on the device. RiwayatList keeps the whole loaded
 * list in m_entries and the filter in m_filter; each filter setter, clearFilters and setEntries
 * call refresh, which filters the whole list again into the RiwayatModel and emits changed. Its
 * controller calls setLoading, then setEntries or setFailed, which drive the LoadState.
 */
#include "presentation/transaksi/controller/riwayat_list.h"

#include "shared/ui_utils.h"

namespace halora {

QVariant RiwayatModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const RiwayatEntry &entry = m_entries.at(index.row());
    switch (role) {
        case JudulRole:
            return entry.judul;
        case PenulisRole:
            return entry.penulis;
        case SampulRole:
            return UiUtils().publicAsset(entry.sampulId);
        case StatusLabelRole:
            return entry.statusLabel;
        case NadaRole:
            // NadaStatus in declaration order: Primary 0, Warning 1, Danger 2, Secondary 3.
            return int(entry.nada);
        case DetailRole:
            return entry.detail;
        case DetailTerlambatRole:
            return entry.detailTerlambat;
        default:
            return {};
    }
}

QHash<int, QByteArray> RiwayatModel::roleNames() const {
    return {{JudulRole, "judul"},
            {PenulisRole, "penulis"},
            {SampulRole, "sampul"},
            {StatusLabelRole, "statusLabel"},
            {NadaRole, "nada"},
            {DetailRole, "detail"},
            {DetailTerlambatRole, "detailTerlambat"}};
}

RiwayatList::RiwayatList(QObject *parent) : QObject(parent) {
    // Forwards state changes, so `empty`, which reads m_state.done(), is read again.
    connect(&m_state, &LoadState::changed, this, &RiwayatList::changed);
}

void RiwayatList::setSearch(const QString &text) {
    // The same text changes nothing, so there is no refilter and no signal.
    if (m_filter.search == text)
        return;
    m_filter.search = text;
    refresh();
}

void RiwayatList::setStatus(const QString &status) {
    if (m_filter.status == status)
        return;
    m_filter.status = status;
    refresh();
}

bool RiwayatList::setRange(const QDate &dari, const QDate &sampai) {
    // Rejects a half range and an end before its start, leaving the filter as it was; for example
    // 03/03 to 01/03 returns false.
    if (dari.isValid() != sampai.isValid() || (dari.isValid() && sampai < dari))
        return false;
    // An invalid date is stored as a null QDate, so isEmpty and rangeText see no range.
    m_filter.dari = dari.isValid() ? dari : QDate();
    m_filter.sampai = sampai.isValid() ? sampai : QDate();
    refresh();
    return true;
}

void RiwayatList::clearFilters() {
    m_filter = {};
    refresh();
}

void RiwayatList::setLoading() {
    m_state.start();
}

void RiwayatList::setEntries(QList<RiwayatEntry> entries) {
    m_entries = std::move(entries);
    // finish comes before refresh, so the changed signal that refresh emits already sees the list
    // as loaded.
    m_state.finish();
    refresh();
}

void RiwayatList::setFailed(const QString &message) {
    // The list keeps what was loaded before; the screen shows the message and its retry.
    m_state.fail(message);
}

QString RiwayatList::rangeText() const {
    // setRange sets both dates or neither, so a null start means there is no range.
    if (m_filter.dari.isNull())
        return QString();
    const auto text = [](const QDate &date) { return date.toString(QStringLiteral("dd/MM/yyyy")); };
    return text(m_filter.dari) + QStringLiteral(" – ") + text(m_filter.sampai);
}

void RiwayatList::refresh() {
    m_shown.setEntries(filterRiwayat(m_entries, m_filter));
    emit changed();
}

}  // namespace halora
