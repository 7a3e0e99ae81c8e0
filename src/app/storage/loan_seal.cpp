#include "storage/loan_seal.h"

#include <openssl/crypto.h>
#include <QHash>
#include <QMessageAuthenticationCode>
#include <algorithm>
#include <stdexcept>

#include "sql/buku_queries.h"
#include "sql/sql_constants.h"
#include "sql/sql_helper.h"
#include "storage/book_key_provider.h"

namespace halora {

namespace {

QByteArray tag(const QByteArray &key, QStringList parts) {
    // The unit separator cannot occur in ids or ISO dates, so no two lists give one message.
    return QMessageAuthenticationCode::hash(parts.join(QChar(0x1f)).toUtf8(), key,
                                            QCryptographicHash::Sha256)
        .toBase64();
}

bool sameTag(const QByteArray &expected, const QByteArray &stored) {
    return expected.size() == stored.size() &&
           CRYPTO_memcmp(expected.constData(), stored.constData(), size_t(expected.size())) == 0;
}

// Writes the row keyed by `where`, replacing the one there.
Task<void> put(SQLHelper &sql, QString table, QList<QPair<QString, QVariant>> values, QString where,
               QVariantList whereArgs) {
    SQLParam update{table, values, where, whereArgs};
    if (co_await sql.update(std::move(update)) > 0)
        co_return;
    SQLParam insert{table, values, {}, {}};
    co_await sql.insert(std::move(insert));
}

}  // namespace

LoanSeal::LoanSeal(BookKeyProvider &keys, SQLHelper &sql, Clock now)
    : m_keys(keys), m_sql(sql), m_now(std::move(now)) {}

QByteArray LoanSeal::endTag(const QByteArray &key, const QString &member, const QString &book,
                            const QDateTime &expired) {
    return tag(key, {QStringLiteral("end"), member, book, ModelBukuSql::formatDateTime(expired)});
}

QByteArray LoanSeal::seenTag(const QByteArray &key, const QString &member, const QString &when) {
    return tag(key, {QStringLiteral("seen"), member, when});
}

Task<QByteArray> LoanSeal::sealKey() {
    // A key of its own, so that a seal never reveals anything of the key that opens books.
    const QByteArray bookKey = co_await m_keys.obtainKey();
    co_return QMessageAuthenticationCode::hash(QByteArrayLiteral("loan seal v1"), bookKey,
                                               QCryptographicHash::Sha256);
}

Task<void> LoanSeal::record(QString member, QList<ModelBukuSql> rows) {
    if (member.isEmpty())
        co_return;
    // Only what is copied here is used after the first wait.
    SQLHelper &sql = m_sql;
    const QDateTime now = m_now().toUTC();
    const QByteArray key = co_await sealKey();
    for (const ModelBukuSql &row : rows) {
        const QString seal = QString::fromLatin1(endTag(key, member, row.idBuku, row.expired));
        // Built before the await: GCC 12 loses string literals held across a suspension.
        QList<QPair<QString, QVariant>> values{{QStringLiteral("id_user"), member},
                                               {QStringLiteral("id_buku"), row.idBuku},
                                               {QStringLiteral("tanda"), seal}};
        QString where = QStringLiteral("id_user = ? and id_buku = ?");
        QVariantList whereArgs{member, row.idBuku};
        co_await put(sql, SQLTable::masaBacaSegel, std::move(values), std::move(where),
                     std::move(whereArgs));
    }
    // A clock behind a time already seen is kept at that time: the mark never moves back.
    const QString when = ModelBukuSql::formatDateTime(now);
    SQLParam lastSeen{SQLTable::layananTerlihat, {}, QStringLiteral("id_user = ?"), {member}};
    const QList<QVariantMap> seen = co_await sql.read(std::move(lastSeen));
    if (!seen.isEmpty()) {
        const QString before = seen.first().value(QStringLiteral("waktu")).toString();
        const std::optional<QDateTime> earlier = ModelBukuSql::parseDateTime(before);
        if (earlier && *earlier > now &&
            sameTag(seenTag(key, member, before),
                    seen.first().value(QStringLiteral("tanda")).toString().toLatin1()))
            co_return;
    }
    QList<QPair<QString, QVariant>> values{
        {QStringLiteral("id_user"), member},
        {QStringLiteral("waktu"), when},
        {QStringLiteral("tanda"), QString::fromLatin1(seenTag(key, member, when))}};
    QString where = QStringLiteral("id_user = ?");
    QVariantList whereArgs{member};
    co_await put(sql, SQLTable::layananTerlihat, std::move(values), std::move(where),
                 std::move(whereArgs));
}

Task<QList<ModelBukuSql>> LoanSeal::checked(QString member, QList<ModelBukuSql> rows) {
    if (rows.isEmpty())
        co_return rows;
    SQLHelper &sql = m_sql;
    const QDateTime now = m_now().toUTC();
    const QByteArray key = co_await sealKey();

    // Without a sealed time (the service never reached from here for this member, or the time
    // edited), no end can be trusted: every loan counts as ended.
    QDateTime lastSeen;
    SQLParam seenParam{SQLTable::layananTerlihat, {}, QStringLiteral("id_user = ?"), {member}};
    const QList<QVariantMap> seen = co_await sql.read(std::move(seenParam));
    if (!seen.isEmpty()) {
        const QString when = seen.first().value(QStringLiteral("waktu")).toString();
        const std::optional<QDateTime> parsed = ModelBukuSql::parseDateTime(when);
        if (parsed && sameTag(seenTag(key, member, when),
                              seen.first().value(QStringLiteral("tanda")).toString().toLatin1()))
            lastSeen = parsed->toUTC();
    }
    const bool clockBehind = !lastSeen.isValid() || now < lastSeen.addSecs(-clockSlackSecs);

    SQLParam sealParam{SQLTable::masaBacaSegel, {}, QStringLiteral("id_user = ?"), {member}};
    QHash<QString, QByteArray> seals;
    const QList<QVariantMap> sealRows = co_await sql.read(std::move(sealParam));
    for (const QVariantMap &seal : sealRows)
        seals.insert(seal.value(QStringLiteral("id_buku")).toString(),
                     seal.value(QStringLiteral("tanda")).toString().toLatin1());

    for (ModelBukuSql &row : rows) {
        const bool sealed =
            row.idUser == member &&
            sameTag(endTag(key, member, row.idBuku, row.expired), seals.value(row.idBuku));
        if (clockBehind)
            row.expired = sealed && row.expired < now ? row.expired : now;
        else if (!sealed)
            // Ended by now at the latest, also on a clock within the allowance behind the last
            // contact.
            row.expired = std::min({row.expired.toUTC(), lastSeen, now});
    }
    co_return rows;
}

Task<QList<ModelBukuSql>> LoanSeal::memberRows(QString member) {
    const std::weak_ptr<int> alive = m_alive;
    QList<ModelBukuSql> rows = co_await getBukuSQLite(m_sql, member);
    if (alive.expired())
        throw std::runtime_error("the loan seal closed");
    co_return co_await checked(member, std::move(rows));
}

Task<std::optional<ModelBukuSql>> LoanSeal::memberRow(QString member, QString bookId) {
    const std::weak_ptr<int> alive = m_alive;
    const std::optional<ModelBukuSql> row = co_await getOneBukuSQLite(m_sql, bookId, member);
    if (!row)
        co_return std::nullopt;
    if (alive.expired())
        throw std::runtime_error("the loan seal closed");
    QList<ModelBukuSql> one{*row};
    const QList<ModelBukuSql> rows = co_await checked(member, std::move(one));
    co_return rows.first();
}

}  // namespace halora
