/*
 * Defines lcHost as "halora.host", showing info and above by default.
 */
#include "log_category.h"

namespace halora::host {

Q_LOGGING_CATEGORY(lcHost, "halora.host", QtInfoMsg)

}  // namespace halora::host
