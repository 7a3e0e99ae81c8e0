#pragma once

#include <QString>
#include <functional>
#include "core/task.h"

namespace halora {

class SharedPreferencesManager;
class SQLHelper;

// Removes what the device keeps of a member whose account is gone: the session's keyring
// entries and preferences, the member's local rows, and the offline books no other member on
// this device still keeps. Each part is removed even when another fails.
class MemberDataEraser {
public:
    using RemoveBook = std::function<Task<void>(QString bookId)>;

    MemberDataEraser(SharedPreferencesManager &preferences, SQLHelper &sql, RemoveBook removeBook);

    // True when everything went; false when a part (the keyring, a file) could not be removed.
    Task<bool> erase(QString memberId);

private:
    SharedPreferencesManager &m_preferences;
    SQLHelper &m_sql;
    RemoveBook m_removeBook;
};

}  // namespace halora
