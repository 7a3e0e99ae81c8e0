// Covers, banners and campus logos drawn with QPainter on a QImage, in the Poppins typeface the
// client uses. Text needs Qt's font database, which needs a QGuiApplication (the service makes an
// offscreen one); without it the pictures fall back to the plain blends of makePng.
#include <QBuffer>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <mutex>

#include "documents.h"

namespace service {

namespace {

// One picture at a time: the font engines and their caches are shared by the server's threads.
std::mutex &drawing() {
    // A function-local static, built on first use and shared by every caller of drawing().
    static std::mutex mutex;
    return mutex;
}

// Adds the four bundled Poppins files to the font database on the first call only (the static's
// initialiser runs once, even across threads) and keeps the family name of the first file that
// loads. When none loads, the generic "Sans Serif" family is requested, so callers always get a
// non-empty name.
QString fontFamily() {
    static QString family = [] {
        QString found;
        for (const char *file :
             {":/fonts/Poppins_400Regular.ttf", ":/fonts/Poppins_500Medium.ttf",
              ":/fonts/Poppins_600SemiBold.ttf", ":/fonts/Poppins_700Bold.ttf"}) {
            const int id = QFontDatabase::addApplicationFont(QString::fromLatin1(file));
            // Only the first family found is kept, but every file that loads is still registered
            // with the font database.
            if (id >= 0 && found.isEmpty() && !QFontDatabase::applicationFontFamilies(id).isEmpty())
                found = QFontDatabase::applicationFontFamilies(id).first();
        }
        return found.isEmpty() ? QStringLiteral("Sans Serif") : found;
    }();
    return family;
}

// Sets a pixel size, not a point size, truncating fractions, so 37.9 becomes 37. Hinting is turned
// off so that glyph outlines, and so the measured widths, do not snap to the pixel grid.
QFont poppins(qreal pixelSize, QFont::Weight weight) {
    QFont font(fontFamily());
    font.setPixelSize(int(pixelSize));
    font.setWeight(weight);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

// qGuiApp stays null until a QGuiApplication exists. Each make function checks this first and
// falls back to a makePng blend instead of drawing text.
bool canDraw() {
    return qGuiApp != nullptr;
}

// Encodes into an in-memory QBuffer and copies the bytes out as a std::string.
std::string encodePng(const QImage &image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes.toStdString();
}

// The value is read as 0xRRGGBB; QColor::fromRgb ignores the top byte of a QRgb, so the result is
// always opaque.
QColor rgb(uint32_t value) {
    return QColor::fromRgb(QRgb(value));
}

// FNV-1a: a stable number from a text, for colours and layouts that belong to that text.
uint32_t hashOf(const std::string &text) {
    // Each byte is XORed in and then multiplied by the prime, wrapping modulo 2^32, so the same
    // text gives the same colours and layout on every run.
    uint32_t hash = 2166136261u;
    for (unsigned char c : text) {
        hash ^= c;
        hash *= 16777619u;
    }
    return hash;
}

// The largest size at most `start` (and at least `smallest`) at which `text` wraps into `box`.
QFont fitted(const QString &text, const QRectF &box, qreal start, qreal smallest,
             QFont::Weight weight) {
    // Steps down one pixel at a time from start, and the first size whose word-wrapped bounds fit
    // both the height and the width (with half a pixel of slack) wins. With start 38 and smallest
    // 16 it tries 38, 37 and so on down to 17. If none fits it returns 16 untested, and the text
    // may overflow, which is why the cover title and the banner caption clip their drawing.
    for (qreal size = start; size > smallest; size -= 1) {
        const QFont font = poppins(size, weight);
        const QRectF needed =
            QFontMetricsF(font).boundingRect(box, Qt::TextWordWrap | Qt::AlignLeft, text);
        // The width is checked too because a single word longer than the box cannot wrap, and it
        // widens the bounding rectangle past the box.
        if (needed.height() <= box.height() && needed.width() <= box.width() + 0.5)
            return font;
    }
    return poppins(smallest, weight);
}

// Takes the first character of each space-separated word when that character is a letter,
// upper-cases it and keeps at most three. For example, "universitas negeri 1 kota" gives "UNK".
QString initialsOf(const std::string &name) {
    QString initials;
    for (const QString &word : QString::fromStdString(name).split(u' ', Qt::SkipEmptyParts))
        if (word.front().isLetter())
            initials += word.front().toUpper();
    return initials.left(3);
}

}  // namespace

std::string makeCover(const std::string &title, const std::string &author,
                      const std::string &category) {
    // Hue, saturation and value come from different bit ranges of one hash: hue is hash % 360,
    // saturation falls in 150..229 (from bit 9 up) and value in 95..154 (from bit 17 up).
    const uint32_t hash = hashOf(title);
    // Deep, saturated colours, so that white type stays readable on every cover.
    const QColor base =
        QColor::fromHsv(int(hash % 360), 150 + int(hash >> 9) % 80, 95 + int(hash >> 17) % 60);
    // The fallback is 240 by 360, not 320 by 480. The & 0xffffff strips the alpha byte that rgb()
    // sets, leaving the 0xRRGGBB form makePng expects.
    if (!canDraw())
        return makePng(240, 360, base.rgb() & 0xffffff, base.darker(220).rgb() & 0xffffff);

    // Holds the shared drawing lock through all painting and the PNG encoding; it is released when
    // the function returns.
    std::lock_guard guard(drawing());
    constexpr int width = 320;
    constexpr int height = 480;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // The gradient runs from the top-left corner to a point 128 px along the bottom edge (0.4 ×
    // 320), so it is mostly vertical with a slant.
    QLinearGradient background(0, 0, width * 0.4, height);
    background.setColorAt(0, base.lighter(125));
    background.setColorAt(1, base.darker(170));
    painter.fillRect(image.rect(), background);

    // A few large translucent shapes, placed by the title.
    painter.setPen(Qt::NoPen);
    // Three circles, each reading the hash shifted 7 more bits: radius 90..209, x 0..319 and y
    // 60..479 (60 plus 0..419). Their alpha rises 14, 20, 26.
    for (int i = 0; i < 3; ++i) {
        const uint32_t part = hash >> (i * 7);
        const qreal radius = 90 + int(part % 120);
        const QPointF centre(int(part >> 3) % width, 60 + int(part >> 5) % (height - 60));
        painter.setBrush(QColor(255, 255, 255, 14 + i * 6));
        painter.drawEllipse(centre, radius, radius);
    }
    // The spine: a darker strip with a fold line.
    painter.fillRect(QRectF(0, 0, 14, height), QColor(0, 0, 0, 70));
    // A 2 px light line right after the 14 px dark strip marks the fold.
    painter.fillRect(QRectF(14, 0, 2, height), QColor(255, 255, 255, 40));

    // The category mark.
    const QString mark = QString::fromStdString(category).toUpper();
    const QFont markFont = poppins(13, QFont::DemiBold);
    const QFontMetricsF markMetrics(markFont);
    // The pill's width is the upper-cased text's advance plus 22 px, which leaves 11 px each side
    // once the text is centred. Its height of 26 with a corner radius of 13 makes the ends fully
    // round.
    const QRectF markBox(32, 30, markMetrics.horizontalAdvance(mark) + 22, 26);
    painter.setBrush(QColor(255, 255, 255, 235));
    painter.drawRoundedRect(markBox, 13, 13);
    painter.setFont(markFont);
    painter.setPen(base.darker(160));
    painter.drawText(markBox, Qt::AlignCenter, mark);

    // The title, as large as fits, centred on the part a shelf card shows (the card crops the
    // cover to its middle), and a rule beneath it.
    const QString judul = QString::fromStdString(title);
    // The title box spans x 60..260 (200 wide) and y 124..340 (216 high), leaving 140 px below for
    // the rule and the author line.
    const QRectF titleBox(60, 124, width - 120, height - 124 - 140);
    const QFont titleFont = fitted(judul, titleBox, 38, 16, QFont::Bold);
    painter.setFont(titleFont);
    painter.setPen(Qt::white);
    const int titleFlags = Qt::TextWordWrap | Qt::AlignHCenter | Qt::AlignVCenter;
    // The text's laid-out bounds inside the box. With vertical centring, a short title's bottom
    // sits well above the box's, and the rule follows it.
    const QRectF drawn = painter.boundingRect(titleBox, titleFlags, judul);
    painter.save();
    // The clip covers the case where fitted returns its smallest size and the title still
    // overflows; lines beyond the box are then cut off instead of running into the author line.
    painter.setClipRect(titleBox);
    painter.drawText(titleBox, titleFlags, judul);
    painter.restore();
    // A 48 by 4 rule spanning x 136..184, placed 14 px below the title's drawn bottom. When the
    // text overflows, the box's bottom is used instead (340, putting the rule at 354).
    painter.fillRect(
        QRectF(width / 2.0 - 24, std::min(drawn.bottom(), titleBox.bottom()) + 14, 48, 4),
        QColor(255, 255, 255, 200));

    // The author at the foot.
    const QFont authorFont = poppins(18, QFont::Medium);
    painter.setFont(authorFont);
    painter.setPen(QColor(255, 255, 255, 220));
    // The author box spans x 32..292 and y 402..432. A name wider than 260 px is cut with a
    // trailing ellipsis.
    const QRectF authorBox(32, height - 78, width - 60, 30);
    painter.drawText(
        authorBox, Qt::AlignLeft | Qt::AlignVCenter,
        QFontMetricsF(authorFont)
            .elidedText(QString::fromStdString(author), Qt::ElideRight, authorBox.width()));
    // end() finishes painting on the image before it is encoded.
    painter.end();
    return encodePng(image);
}

std::string makeBanner(const std::string &headline, const std::string &caption, uint32_t top,
                       uint32_t bottom) {
    // Without a GUI application, the given colours come back as a plain makePng blend of the same
    // 960 by 360 size.
    if (!canDraw())
        return makePng(960, 360, top, bottom);

    std::lock_guard guard(drawing());
    constexpr int width = 960;
    constexpr int height = 360;
    QImage image(width, height, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    // A diagonal gradient, from the top-left to the bottom-right corner.
    QLinearGradient background(0, 0, width, height);
    background.setColorAt(0, rgb(top));
    background.setColorAt(1, rgb(bottom));
    painter.fillRect(image.rect(), background);

    // Rings and a stack of book spines on the right, behind nothing.
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(255, 255, 255, 22));
    // Both circles reach past the canvas edges (centred at 840,40 with radius 230, and at 660,400
    // with radius 170), so only parts of them show.
    painter.drawEllipse(QPointF(width - 120, 40), 230, 230);
    painter.setBrush(QColor(255, 255, 255, 16));
    painter.drawEllipse(QPointF(width - 300, height + 40), 170, 170);
    const uint32_t hash = hashOf(headline);
    // Six spines 40 px apart, spanning x 630..862, each 32 wide. Their heights of 150..219 come
    // from 3-bit steps of the headline hash, and all of them stand on y 320. Alpha rises from 70
    // to 180 going right, and each spine carries a 20 by 4 label 18 px below its top, in a darker
    // shade of the top colour.
    for (int i = 0; i < 6; ++i) {
        const qreal spineHeight = 150 + int((hash >> (i * 3)) % 70);
        const QRectF spine(width - 330 + i * 40, height - 40 - spineHeight, 32, spineHeight);
        painter.setBrush(QColor(255, 255, 255, 70 + i * 22));
        painter.drawRoundedRect(spine, 5, 5);
        painter.fillRect(QRectF(spine.left() + 6, spine.top() + 18, 20, 4),
                         QColor::fromRgb(QRgb(top)).darker(130));
    }
    // The shelf is a 280 by 8 bar from x 610 to 890 at y 320, under the spines' feet.
    painter.fillRect(QRectF(width - 350, height - 40, 280, 8), QColor(255, 255, 255, 200));

    // The headline is bottom-aligned in its box, which ends at y 210, so its last line sits just
    // above the caption box that starts at y 228.
    const QRectF headlineBox(56, 40, 540, 170);
    const QString text = QString::fromStdString(headline);
    painter.setFont(fitted(text, headlineBox, 46, 24, QFont::Bold));
    painter.setPen(Qt::white);
    painter.drawText(headlineBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignBottom, text);
    const QRectF captionBox(56, 228, 560, 72);
    const QString captionText = QString::fromStdString(caption);
    // The caption shrinks from 22 px down to 15 px and is clipped to its 72 px high box when even
    // 15 px does not fit.
    painter.setFont(fitted(captionText, captionBox, 22, 15, QFont::Normal));
    painter.setPen(QColor(255, 255, 255, 225));
    painter.save();
    painter.setClipRect(captionBox);
    painter.drawText(captionBox, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, captionText);
    painter.restore();
    painter.end();
    return encodePng(image);
}

std::string makeLogo(const std::string &name, uint32_t top, uint32_t bottom) {
    if (!canDraw())
        return makePng(160, 160, top, bottom);

    std::lock_guard guard(drawing());
    constexpr int size = 256;
    // A premultiplied ARGB image filled with transparency, so the corners outside the round badge
    // stay see-through; covers and banners use opaque RGB32 instead.
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient disc(0, 0, size, size);
    disc.setColorAt(0, rgb(top));
    disc.setColorAt(1, rgb(bottom));
    painter.setPen(Qt::NoPen);
    painter.setBrush(disc);
    // The disc is inset 4 px from the edges; the white ring inside it is inset 22 px and drawn
    // with a 6 px pen.
    painter.drawEllipse(QRectF(4, 4, size - 8, size - 8));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QColor(255, 255, 255, 190), 6));
    painter.drawEllipse(QRectF(22, 22, size - 44, size - 44));

    const QString initials = initialsOf(name);
    // Three initials are drawn at 78 px and one or two at 96 px.
    painter.setFont(poppins(initials.size() > 2 ? 78 : 96, QFont::Bold));
    painter.setPen(Qt::white);
    // The text rectangle is shifted down 8 px, so centred initials sit 8 px below the badge's
    // middle.
    painter.drawText(QRectF(0, 8, size, size), Qt::AlignCenter, initials);
    painter.end();
    return encodePng(image);
}

}  // namespace service
