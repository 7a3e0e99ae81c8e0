#pragma once

#include <QLoggingCategory>

// One logging category per area of the application. Warnings and information are shown by
// default, debug messages only when asked for (QT_LOGGING_RULES="halora.sql.debug=true").
// Nothing logged carries a secret: no token, password digest, book key, authorization header or
// address with a token in its query.
namespace halora {

Q_DECLARE_LOGGING_CATEGORY(lcApi)
Q_DECLARE_LOGGING_CATEGORY(lcStorage)
Q_DECLARE_LOGGING_CATEGORY(lcSql)
Q_DECLARE_LOGGING_CATEGORY(lcReader)
Q_DECLARE_LOGGING_CATEGORY(lcSession)
// Failures of a screen's background work, logged beside the message the member is shown.
Q_DECLARE_LOGGING_CATEGORY(lcScreen)

}  // namespace halora
