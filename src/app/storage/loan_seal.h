#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "core/task.h"
#include "sql/model_buku_sql.h"

namespace halora {

class BookKeyProvider;
class SQLHelper;

// Offline, a loan's end is what the service last said, and the device's clock is all there is
// to hold it against. Both are sealed here with a key drawn from the device's book key: an end
// date edited on disk, a seal moved from another row, or a clock set back before the last time
// the service was reached, each count as an ended loan until the service is asked again.
class LoanSeal {
public:
    using Clock = std::function<QDateTime()>;
    // A clock corrected by a few minutes after the service was reached is no clock set back.
    static constexpr qint64 clockSlackSecs = 5 * 60;

    LoanSeal(
        BookKeyProvider &keys, SQLHelper &sql,
        Clock now = [] { return QDateTime::currentDateTimeUtc(); });

    // After the service listed the member's books: seals each row's end as it stands and notes
    // that the service was reached now. The database helper outlives every call.
    Task<void> record(QString member, QList<ModelBukuSql> rows);
    // The rows with the end each may be trusted with: one whose seal is missing or does not
    // match ended when the service was last reached, and with the clock before that time every
    // one has ended now. Throws when the device key cannot be read.
    Task<QList<ModelBukuSql>> checked(QString member, QList<ModelBukuSql> rows);
    // The member's rows, and one of them, read and checked so. Each throws when the seal
    // closes while it runs.
    Task<QList<ModelBukuSql>> memberRows(QString member);
    Task<std::optional<ModelBukuSql>> memberRow(QString member, QString bookId);

    // The seal of one row's end, and of the time the service was reached, under `key`.
    static QByteArray endTag(const QByteArray &key, const QString &member, const QString &book,
                             const QDateTime &expired);
    static QByteArray seenTag(const QByteArray &key, const QString &member, const QString &when);

private:
    Task<QByteArray> sealKey();

    BookKeyProvider &m_keys;
    SQLHelper &m_sql;
    Clock m_now;
    // Gone with the seal: work resumed after it closed stops instead of reaching its members.
    std::shared_ptr<int> m_alive = std::make_shared<int>();
};

}  // namespace halora
