#pragma once

#include <QLoggingCategory>

namespace halora::host {

// The executable's own messages: why the window could not be opened.
Q_DECLARE_LOGGING_CATEGORY(lcHost)

}  // namespace halora::host
