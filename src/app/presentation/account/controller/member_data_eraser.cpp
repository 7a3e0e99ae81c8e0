/*
 * Removes a member's local traces once the account is gone. An empty id is first taken from the
 * stored idUser, then the session is forgotten, the member's shelf read and their rows deleted,
 * and each book file is removed when no other member still holds it. A failure in the session or a
 * book file is logged and only makes the result false; a failure with the local rows returns false
 * at once, leaving book files untouched.
 */
#include "presentation/account/controller/member_data_eraser.h"

#include "core/log_categories.h"
#include "sql/buku_queries.h"
#include "sql/member_queries.h"
#include "storage/session_keys.h"
#include "storage/shared_preferences_manager.h"

namespace halora {

namespace {

// Logging macros cannot be used inside coroutines with GCC 12, so they log through a function.
void warnLeft(const char *what, const char *reason) {
    qCWarning(lcSession, "Member data left on the device (%s): %s", what, reason);
}

}  // namespace

MemberDataEraser::MemberDataEraser(SharedPreferencesManager &preferences, SQLHelper &sql,
                                   RemoveBook removeBook)
    : m_preferences(preferences), m_sql(sql), m_removeBook(std::move(removeBook)) {}

Task<bool> MemberDataEraser::erase(QString memberId) {
    bool complete = true;
    // The id is read before forgetMember runs.
    if (memberId.isEmpty())
        memberId =
            (co_await m_preferences.readPref<QString>(SessionKeys::idUser)).value_or(QString());
    try {
        co_await m_preferences.forgetMember();
    } catch (const std::exception &e) {
        warnLeft("session", e.what());
        complete = false;
    }
    // With no id at all, only the session part can be done.
    if (memberId.isEmpty())
        co_return complete;
    QList<ModelBukuSql> shelf;
    // The shelf is read before the rows go, so the book ids are still known afterwards.
    try {
        shelf = co_await getBukuSQLite(m_sql, memberId);
        co_await deleteMemberSQLite(m_sql, memberId);
    } catch (const std::exception &e) {
        warnLeft("local rows", e.what());
        co_return false;
    }
    for (const ModelBukuSql &row : shelf) {
        try {
            // Another member of this device may read the same book: their copy stays.
            if (co_await countBukuHoldersSQLite(m_sql, row.idBuku) == 0)
                co_await m_removeBook(row.idBuku);
        } catch (const std::exception &e) {
            warnLeft("book file", e.what());
            complete = false;
        }
    }
    co_return complete;
}

}  // namespace halora
