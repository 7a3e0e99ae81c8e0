/*
 * Defines the categories declared in the header, each letting info and warning messages through
 * and leaving debug messages off by default.
 */
#include "core/log_categories.h"

namespace halora {

Q_LOGGING_CATEGORY(lcApi, "halora.api", QtInfoMsg)
Q_LOGGING_CATEGORY(lcStorage, "halora.storage", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSql, "halora.sql", QtInfoMsg)
Q_LOGGING_CATEGORY(lcReader, "halora.reader", QtInfoMsg)
Q_LOGGING_CATEGORY(lcSession, "halora.session", QtInfoMsg)
Q_LOGGING_CATEGORY(lcScreen, "halora.screen", QtInfoMsg)

}  // namespace halora
