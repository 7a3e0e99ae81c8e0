/*
 * Keeps up to batas recent searches for the member whose id load read from the session, stored as
 * one JSON object holding that id and the list. load must run first: it sets m_owner, and add does
 * nothing while that is empty. add and remove change the rows, then save writes the whole list
 * back.
 */
#include "presentation/catalogue/controller/riwayat_pencarian_model.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPointer>

#include "session/session.h"
#include "storage/session_keys.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

namespace {

const QString ownerKey = QStringLiteral("idUser");
const QString listKey = QStringLiteral("kata");

// Collapses runs of whitespace and cuts the text to panjangMaksimal characters, so "  buku
// fisika " becomes "buku fisika".
QString normalised(const QString &kata) {
    return kata.simplified().left(RiwayatPencarianModel::panjangMaksimal);
}

}  // namespace

RiwayatPencarianModel::RiwayatPencarianModel(SharedPreferencesManager &preferences,
                                             Session &session, QObject *parent)
    : RowListModel(parent), m_preferences(preferences), m_session(session) {}

QVariant RiwayatPencarianModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index) || role != KataRole)
        return {};
    return m_kata.at(index.row());
}

QHash<int, QByteArray> RiwayatPencarianModel::roleNames() const {
    return {{KataRole, "kata"}};
}

Task<void> RiwayatPencarianModel::load() {
    QPointer<RiwayatPencarianModel> self(this);
    const QString owner = co_await m_session.storedMemberId();
    if (!self)
        co_return;
    const std::optional<QString> stored =
        co_await m_preferences.readPref<QString>(SessionKeys::pencarianTerakhir);
    if (!self)
        co_return;
    m_owner = owner;
    // Whatever is not the member's own, readable list is no list to offer.
    const QJsonObject saved = QJsonDocument::fromJson(stored.value_or(QString()).toUtf8()).object();
    QStringList kept;
    // A missing or unreadable value parses to an empty object and leaves the list empty.
    // Non-string entries turn into empty strings and are skipped, as are case-insensitive
    // duplicates and anything past batas.
    if (!owner.isEmpty() && saved.value(ownerKey).toString() == owner) {
        for (const QJsonValue &entry : saved.value(listKey).toArray()) {
            const QString kata = normalised(entry.toString());
            if (!kata.isEmpty() && !kept.contains(kata, Qt::CaseInsensitive) && kept.size() < batas)
                kept.append(kata);
        }
    }
    replaceRows(m_kata, kept);
}

Task<void> RiwayatPencarianModel::add(QString kata) {
    kata = normalised(kata);
    if (kata.isEmpty() || m_owner.isEmpty())
        co_return;
    QStringList fresh = m_kata;
    // Example: ["fisika", "sejarah"] with "Fisika" becomes ["Fisika", "sejarah"]; the newest
    // spelling is kept.
    fresh.removeIf(
        [&kata](const QString &old) { return old.compare(kata, Qt::CaseInsensitive) == 0; });
    fresh.prepend(kata);
    while (fresh.size() > batas)
        fresh.removeLast();
    // The rows change before the write, so a failed save still leaves the new list on screen.
    replaceRows(m_kata, fresh);
    co_await save();
}

Task<void> RiwayatPencarianModel::remove(int row) {
    if (row < 0 || row >= m_kata.size())
        co_return;
    QStringList fresh = m_kata;
    fresh.removeAt(row);
    replaceRows(m_kata, fresh);
    co_await save();
}

Task<void> RiwayatPencarianModel::save() {
    const QJsonObject saved{{ownerKey, m_owner}, {listKey, QJsonArray::fromStringList(m_kata)}};
    co_await m_preferences.writePref(
        SessionKeys::pencarianTerakhir,
        QString::fromUtf8(QJsonDocument(saved).toJson(QJsonDocument::Compact)));
}

}  // namespace halora
