#include "shared/ui_utils.h"

#include "api/api_path.h"
#include "constants/app_config.h"
#include "constants/app_settings.h"
#include "utils/formatting.h"

namespace halora {

QString UiUtils::formatTanggal(const QDateTime &dateTime) const {
    return halora::formatTanggal(dateTime);
}

QString UiUtils::inisial(const QString &name) const {
    return halora::inisial(name);
}

QString UiUtils::teksHarga(const QString &price) const {
    return halora::teksHarga(price);
}

QUrl UiUtils::publicAsset(const QString &id) const {
    if (id.isEmpty())
        return QUrl();
    return QUrl(APIPath::publicAsset(AppSettings::serviceUrl(), id));
}

bool UiUtils::launchUrl(const QString &url) const {
    return halora::launchUrl(url);
}

QString UiUtils::downloadPage() const {
    return QString::fromLatin1(AppConfig::webUrl) + QStringLiteral("/unduh");
}

}  // namespace halora
