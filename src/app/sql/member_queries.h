#pragma once

#include <QString>
#include "core/task.h"

namespace halora {

class SQLHelper;

// Removes every local row of the member: the shelf, the marked pages and the seals of the loans'
// ends. Yields the shelf rows removed.
Task<int> deleteMemberSQLite(SQLHelper &sql, QString idUser);
// How many members still keep the book on their shelf on this device.
Task<int> countBukuHoldersSQLite(SQLHelper &sql, QString idBuku);

}  // namespace halora
