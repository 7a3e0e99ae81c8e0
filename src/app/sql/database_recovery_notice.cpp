#include "sql/database_recovery_notice.h"

#include <QPointer>

#include "core/messages.h"
#include "sql/sql_helper.h"

namespace halora {

void announceDatabaseRecovery(SQLHelper &sql, Messages &messages) {
    // The helper lives for the whole process; the banners may not.
    sql.setDamagedFileListener([target = QPointer<Messages>(&messages)](const QString &) {
        if (target)
            target->showSnackbarGagal(databaseRecoveredText);
    });
}

}  // namespace halora
