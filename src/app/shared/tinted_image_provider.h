#pragma once

#include <QQuickImageProvider>

namespace halora {

// "image://tinted/<colour>/<asset path>": a single-colour asset picture (drawn in black) painted
// in the given colour, so icons follow the theme.
class TintedImageProvider : public QQuickImageProvider {
public:
    TintedImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

}  // namespace halora
