/*
 * Thin Q_INVOKABLE wrappers that let QML reach the shared formatting, link and address helpers
 * through the Utils singleton.
 */
#include "shared/ui_utils.h"

#include <algorithm>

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
    // No address is built for an empty id; QML gets an empty QUrl.
    if (id.isEmpty())
        return QUrl();
    return QUrl(APIPath::publicAsset(AppSettings::serviceUrl(), id));
}

qreal UiUtils::bannerZoomAfterDoubleTap(qreal scale) {
    // For example 1 gives 2, 2 gives 4, and 4 gives 8, which is clamped to 5 and so wraps to 1;
    // 0.5 is not above 1 and gives 2.
    const qreal next = std::clamp(scale > 1 ? scale * 2 : 2.0, 1.0, 5.0);
    return next == 5.0 ? 1.0 : next;
}

bool UiUtils::launchUrl(const QString &url) const {
    return halora::launchUrl(url);
}

QString UiUtils::downloadPage() const {
    return QString::fromLatin1(AppConfig::webUrl) + QStringLiteral("/unduh");
}

QString UiUtils::webPage(const QString &path) const {
    return QString::fromLatin1(AppConfig::webUrl) + path;
}

}  // namespace halora
