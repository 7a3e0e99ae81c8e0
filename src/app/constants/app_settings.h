#pragma once

#include <QString>

namespace halora {

// The build settings as the running application sees them.
struct AppSettings {
    // The service base URL; HALORA_SERVICE_URL overrides the built-in one during development.
    static QString serviceUrl();
    static QString webUrl();
    static QString chatUrl();
    static QString supportPhone();
    static QString applicationId();
    // The name of the secure-display channel.
    static QString secureChannelName();
};

}  // namespace halora
