/*
 * Renders an SVG asset named in the image id at the requested size, recolours it with one colour,
 * and hands it to QML as a QImage.
 */
#include "shared/tinted_image_provider.h"

#include <QPainter>
#include <QSvgRenderer>

#include "constants/app_paths.h"

namespace halora {

QImage TintedImageProvider::requestImage(const QString &id, QSize *size,
                                         const QSize &requestedSize) {
    // The id splits at the first slash: "%23ff0000/icons/x.svg" gives the decoded colour "#ff0000"
    // and the path "icons/x.svg".
    const qsizetype slash = id.indexOf(QLatin1Char('/'));
    const QColor tint(QUrl::fromPercentEncoding(id.left(slash).toUtf8()));
    const QString relative = id.mid(slash + 1);
    // Only files of the bundled assets; never a path out of them.
    if (slash < 0 || relative.contains(QLatin1String("..")))
        return {};
    QSvgRenderer renderer(AppAssets::path(relative));
    if (!renderer.isValid())
        return {};
    const QSize natural = renderer.defaultSize();
    const QSize target = requestedSize.isValid() && !requestedSize.isEmpty()
                             ? natural.scaled(requestedSize, Qt::KeepAspectRatio)
                             : natural;
    QImage image(target, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter);
    // SourceIn keeps the alpha the SVG painted and replaces every colour with the tint, so
    // transparent pixels stay transparent.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), tint);
    painter.end();
    if (size)
        *size = target;
    return image;
}

}  // namespace halora
