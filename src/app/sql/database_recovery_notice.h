#pragma once

#include <QString>

namespace halora {

class Messages;
class SQLHelper;

inline const QString databaseRecoveredText = QStringLiteral(
    "Data buku di perangkat ini rusak dan telah dibuat ulang. Daftar buku akan dimuat kembali "
    "saat tersambung ke server.");

// Shows the failure banner once when `sql` had to replace a damaged database file. The banner
// is skipped when `messages` is gone by then.
void announceDatabaseRecovery(SQLHelper &sql, Messages &messages);

}  // namespace halora
