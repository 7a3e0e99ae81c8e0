/*
 * Turns the compiled build settings into QStrings, and lets only the service URL be replaced at
 * run time.
 */
#include "constants/app_settings.h"

#include "constants/app_config.h"

namespace halora {

QString AppSettings::serviceUrl() {
    // An unset or empty HALORA_SERVICE_URL keeps the built-in URL.
    const QString overridden = qEnvironmentVariable("HALORA_SERVICE_URL");
    return overridden.isEmpty() ? QString::fromUtf8(AppConfig::serviceUrl) : overridden;
}

QString AppSettings::webUrl() {
    return QString::fromUtf8(AppConfig::webUrl);
}

QString AppSettings::chatUrl() {
    return QString::fromUtf8(AppConfig::chatUrl);
}

QString AppSettings::supportPhone() {
    return QString::fromUtf8(AppConfig::supportPhone);
}

QString AppSettings::applicationId() {
    return QString::fromUtf8(AppConfig::applicationId);
}

QString AppSettings::secureChannelName() {
    // The application id followed by "/aman".
    return applicationId() + QStringLiteral("/aman");
}

}  // namespace halora
