#pragma once

#include <QCoroTask>
#include <QString>

namespace halora {

class SQLHelper;

// Removes every local row of the member: the shelf and the marked pages. Yields the shelf rows
// removed.
QCoro::Task<int> deleteMemberSQLite(SQLHelper &sql, QString idUser);
// How many members still keep the book on their shelf on this device.
QCoro::Task<int> countBukuHoldersSQLite(SQLHelper &sql, QString idBuku);

}  // namespace halora
