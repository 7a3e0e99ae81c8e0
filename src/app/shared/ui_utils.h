#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <QUrl>

namespace halora {

// The helpers of the shared views, for screens.
class UiUtils : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Utils)
    QML_SINGLETON
public:
    using QObject::QObject;

    Q_INVOKABLE QString formatTanggal(const QDateTime &dateTime) const;
    Q_INVOKABLE QString inisial(const QString &name) const;
    Q_INVOKABLE QString teksHarga(const QString &price) const;
    // The address of a public image (cover, logo, banner); empty for an empty id.
    Q_INVOKABLE QUrl publicAsset(const QString &id) const;
    Q_INVOKABLE bool launchUrl(const QString &url) const;
    // The product's download page, opened by the update screen.
    Q_INVOKABLE QString downloadPage() const;
    // A page of the product web site, such as "/kebijakan-privasi".
    Q_INVOKABLE QString webPage(const QString &path) const;
    // The banner viewer's scale after a double tap: twice the present one (2 from unzoomed),
    // within 1 to 5; reaching the maximum goes back to unzoomed instead.
    Q_INVOKABLE static qreal bannerZoomAfterDoubleTap(qreal scale);
};

}  // namespace halora
