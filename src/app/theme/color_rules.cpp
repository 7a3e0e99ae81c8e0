/*
 * Computes colour legibility and category colours. Relative luminance feeds both the
 * black-or-white badge text choice and the contrast ratio. darkenedUnder steps down HSL lightness
 * until that ratio is met. Category names map to an eight-colour palette through a hash of their
 * trimmed, lower-cased text.
 */
#include "theme/color_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace halora {

namespace {

// Turns an sRGB channel in 0..1 into linear light: linear below the 0.03928 knee, a 2.4 power
// curve above it.
double linear(double channel) {
    return channel <= 0.03928 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor &color) {
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

constexpr std::array<QRgb, 8> kategoriPalette = {0xFFB4157A, 0xFF12695C, 0xFF5B3A9B, 0xFF23407A,
                                                 0xFFB32020, 0xFF1F7A46, 0xFF8A4B12, 0xFF34606B};

}  // namespace

QColor calculateLuminance(const QColor &color) {
    // Only very light colours get black text. White has luminance 1 and gets black; mid grey
    // 0x808080 has about 0.22 and gets white.
    return relativeLuminance(color) > 0.75 ? QColor(Qt::black) : QColor(Qt::white);
}

double contrastRatio(const QColor &a, const QColor &b) {
    const double first = relativeLuminance(a);
    const double second = relativeLuminance(b);
    return (std::max(first, second) + 0.05) / (std::min(first, second) + 0.05);
}

QColor darkenedUnder(const QColor &fill, const QColor &text, double ratio) {
    QColor result = fill;
    // Each pass lowers lightness by one step out of 255. When even black misses the ratio, the
    // loop stops at lightness 0.
    while (contrastRatio(result, text) < ratio && result.lightness() > 0) {
        const QColor hsl = result.toHsl();
        result =
            QColor::fromHsl(hsl.hslHue(), hsl.hslSaturation(), hsl.lightness() - 1, hsl.alpha())
                .toRgb();
    }
    return result;
}

QColor KategoriWarna::dari(const QString &kategori) {
    const QString name = kategori.trimmed().toLower();
    if (name.isEmpty())
        return QColor::fromRgba(kategoriPalette[0]);
    // Each UTF-16 unit is XOR-ed in and then multiplied, so the same name always picks the same
    // palette entry.
    quint32 hash = 0x811C9DC5u;
    for (const QChar unit : name) {
        hash ^= unit.unicode();
        hash *= 16777619u;
    }
    return QColor::fromRgba(kategoriPalette[hash % kategoriPalette.size()]);
}

}  // namespace halora
