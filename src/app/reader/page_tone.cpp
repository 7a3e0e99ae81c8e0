/*
 * Tints rendered page images for reading. Sepia remaps each channel in a straight line from warm
 * ink to warm paper. Night darkens the paper and lightens the ink, but only dims blocks judged to
 * be pictures. layOnPaper first lays a transparent page over white or warm paper, four pixels at a
 * time with SSE2 where available and then pixel by pixel, so that every pixel ends opaque and the
 * image can be read as RGB32; night then runs on that result. applyPageTone tones images that have
 * no transparency to lay down, converting them to RGB32 first, and every tone step edits 32-bit
 * QRgb rows in place.
 */
#include "reader/page_tone.h"

#include <algorithm>
#include <array>
#include <cstdint>

#if defined(__SSE2__) || defined(_M_X64)
#include <emmintrin.h>
// The SSE2 path is compiled only when the target has SSE2 or is x64; otherwise the per-pixel loop
// does all the work.
#define HALORA_PAPER_SSE2 1
#endif

namespace halora {

namespace {

// Night paper and ink, and warm paper and ink.
constexpr int nightPaper = 30;
constexpr int nightInk = 222;
constexpr QRgb sepiaPaper = qRgb(244, 236, 216);
constexpr QRgb sepiaInk = qRgb(70, 52, 38);
// Square blocks that are judged picture or text as a whole.
constexpr int block = 32;

// The weights sum to 256, so white gives 255 * 256 >> 8 = 255.
int luma(QRgb pixel) {
    return (qRed(pixel) * 77 + qGreen(pixel) * 150 + qBlue(pixel) * 29) >> 8;
}

// The spread between the strongest and weakest channel, which is 0 for any grey.
int chroma(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return std::max({r, g, b}) - std::min({r, g, b});
}

void sepia(QImage &image) {
    // One table per channel maps 0 to ink and 255 to paper. For example, red at 128 gives 70 + 174
    // * 128 / 255 = 157.
    std::array<std::array<uchar, 256>, 3> curve{};
    const std::array<int, 3> paper{qRed(sepiaPaper), qGreen(sepiaPaper), qBlue(sepiaPaper)};
    const std::array<int, 3> ink{qRed(sepiaInk), qGreen(sepiaInk), qBlue(sepiaInk)};
    for (int channel = 0; channel < 3; ++channel)
        for (int value = 0; value < 256; ++value)
            curve[channel][value] =
                uchar(ink[channel] + (paper[channel] - ink[channel]) * value / 255);
    for (int y = 0; y < image.height(); ++y) {
        auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = line[x];
            line[x] = qRgb(curve[0][qRed(pixel)], curve[1][qGreen(pixel)], curve[2][qBlue(pixel)]);
        }
    }
}

// The lightness of the paper: the most common lightness among the light pixels. Scanned pages
// are rarely white.
int paperLightness(const QImage &image) {
    std::array<int, 256> histogram{};
    // About 200 rows and every second column are sampled; a 1000-row page uses step 5.
    const int step = std::max(1, image.height() / 200);
    for (int y = 0; y < image.height(); y += step) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2)
            ++histogram[luma(line[x])];
    }
    // Only the light half (128 to 255) is searched, and a page with no light samples reports 255.
    const auto peak = std::max_element(histogram.begin() + 128, histogram.end());
    return *peak > 0 ? int(peak - histogram.begin()) : 255;
}

void night(QImage &image) {
    const int paper = paperLightness(image);
    // Lightness mapped from paper (dark) to ink (light).
    std::array<int, 256> target{};
    for (int value = 0; value < 256; ++value) {
        // t scales lightness so that the paper reaches 255. With paper 240 and value 120, t = 127
        // and target = 222 - 192 * 127 / 255 = 127; anything lighter than the paper clamps to
        // nightPaper.
        const int t = std::min(255, value * 255 / std::max(1, paper));
        target[value] = nightInk - (nightInk - nightPaper) * t / 255;
    }
    // With paper 240, ink lies below 84, and lightness from 85 to 215 counts toward a picture.
    const int inkBelow = paper * 35 / 100;
    for (int top = 0; top < image.height(); top += block) {
        const int bottom = std::min(image.height(), top + block);
        for (int left = 0; left < image.width(); left += block) {
            const int right = std::min(image.width(), left + block);
            // A block where most pixels are neither paper nor ink, or are coloured, is a
            // picture.
            int pictureLike = 0;
            for (int y = top; y < bottom; ++y) {
                const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
                for (int x = left; x < right; ++x) {
                    const int l = luma(line[x]);
                    if (chroma(line[x]) > 48 || (l > inkBelow && l < paper - 24))
                        ++pictureLike;
                }
            }
            // A block is a picture when more than half of its pixels are picture-like.
            const bool picture = pictureLike * 2 > (bottom - top) * (right - left);
            for (int y = top; y < bottom; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = left; x < right; ++x) {
                    const QRgb pixel = line[x];
                    if (picture) {
                        // Pictures keep their colours, dimmed to four fifths.
                        line[x] =
                            qRgb(qRed(pixel) * 4 / 5, qGreen(pixel) * 4 / 5, qBlue(pixel) * 4 / 5);
                        continue;
                    }
                    // The same shift on every channel moves lightness to its target while keeping
                    // the hue; the clamp keeps each channel within 0 to 255.
                    const int shift = target[luma(pixel)] - luma(pixel);
                    line[x] = qRgb(std::clamp(qRed(pixel) + shift, 0, 255),
                                   std::clamp(qGreen(pixel) + shift, 0, 255),
                                   std::clamp(qBlue(pixel) + shift, 0, 255));
                }
            }
        }
    }
}

// Per channel, in the order of a pixel's bytes in memory (blue, green, red, alpha): the warm
// ink and how far the warm paper lies above it. Alpha maps to 255.
struct Warmth {
    std::array<std::uint16_t, 4> ink;
    std::array<std::uint16_t, 4> span;
};

// With ink 0 and span 255, a channel stays as it is (warmed(255, 0, 255) = 255). The alpha lane
// has ink 255 and span 0, so it always becomes 255.
constexpr Warmth noWarmth{{0, 0, 0, 255}, {255, 255, 255, 0}};
constexpr Warmth sepiaWarmth{
    {qBlue(sepiaInk), qGreen(sepiaInk), qRed(sepiaInk), 255},
    {qBlue(sepiaPaper) - qBlue(sepiaInk), qGreen(sepiaPaper) - qGreen(sepiaInk),
     qRed(sepiaPaper) - qRed(sepiaInk), 0}};

// One channel over white paper, rounded: c * a / 255 + (255 - a).
inline unsigned overPaper(unsigned c, unsigned a, bool premultiplied) {
    // A premultiplied channel already holds c * a / 255.
    if (premultiplied)
        return c + 255 - a;
    // This is a rounded division by 255. With c = 255 and a = 128, m = 32768, (32768 + 128) >> 8 =
    // 128, and 128 + 127 = 255.
    unsigned m = c * a + 128;
    m = (m + (m >> 8)) >> 8;
    return m + 255 - a;
}

// ink + span * v / 255, truncated as the warm tone's table has it.
inline unsigned warmed(unsigned v, unsigned ink, unsigned span) {
    // With sepia red (span 174) and v = 255, m = 44370 and (44370 + 1 + 173) >> 8 = 174, so 70 +
    // 174 = 244, the paper.
    const unsigned m = span * v;
    return ink + ((m + 1 + (m >> 8)) >> 8);
}

// Most of a page is bare paper or solid ink: four pixels at a time are checked for that first,
// and only the rest (the edges of letters, pictures) are blended.
template <bool premultiplied, bool warm>
void paperLine(QRgb *line, int width, const Warmth &warmth) {
    int x = 0;
#ifdef HALORA_PAPER_SSE2
    const __m128i zero = _mm_setzero_si128();
    const __m128i full = _mm_set1_epi16(255);
    const __m128i round = _mm_set1_epi16(128);
    const __m128i one = _mm_set1_epi16(1);
    const __m128i alphaBits = _mm_set1_epi32(int(0xff000000u));
    const auto pair = [](const std::array<std::uint16_t, 4> &v) {
        return _mm_setr_epi16(short(v[0]), short(v[1]), short(v[2]), short(v[3]), short(v[0]),
                              short(v[1]), short(v[2]), short(v[3]));
    };
    const __m128i ink = pair(warmth.ink);
    const __m128i span = pair(warmth.span);
    // The paper is ink plus span per channel, read in blue-green-red order; qRgb makes it opaque.
    const QRgb paperPixel = qRgb(warmth.ink[2] + warmth.span[2], warmth.ink[1] + warmth.span[1],
                                 warmth.ink[0] + warmth.span[0]);
    const __m128i paper = _mm_set1_epi32(int(paperPixel));
    // Two pixels as eight 16-bit channels.
    const auto half = [&](__m128i pixels) {
        // The shuffles copy each pixel's alpha word into all four of that pixel's lanes.
        const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(pixels, 0xff), 0xff);
        __m128i value;
        if constexpr (premultiplied) {
            value = _mm_add_epi16(pixels, _mm_sub_epi16(full, alpha));
        } else {
            __m128i m = _mm_add_epi16(_mm_mullo_epi16(pixels, alpha), round);
            m = _mm_srli_epi16(_mm_add_epi16(m, _mm_srli_epi16(m, 8)), 8);
            value = _mm_add_epi16(m, _mm_sub_epi16(full, alpha));
        }
        // Without warmth, the alpha lane is forced to 255 so the packed pixel is opaque.
        if constexpr (!warm)
            return _mm_or_si128(value, _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255));
        const __m128i m = _mm_mullo_epi16(value, span);
        return _mm_add_epi16(
            ink, _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(m, one), _mm_srli_epi16(m, 8)), 8));
    };
    for (; x + 4 <= width; x += 4) {
        auto *at = reinterpret_cast<__m128i *>(line + x);
        const __m128i pixels = _mm_loadu_si128(at);
        const __m128i alpha = _mm_and_si128(pixels, alphaBits);
        // When all four pixels are fully transparent they are bare paper, so they are written
        // without blending.
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, zero)) == 0xffff) {
            _mm_storeu_si128(at, paper);
            continue;
        }
        if constexpr (!warm) {
            // Opaque pixels over white paper stay as they are; with warmth they still need toning.
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(alpha, alphaBits)) == 0xffff)
                continue;
        }
        // Unpacking splits the four pixels into two pairs of 16-bit lanes, and packus saturates
        // them back to bytes.
        _mm_storeu_si128(at, _mm_packus_epi16(half(_mm_unpacklo_epi8(pixels, zero)),
                                              half(_mm_unpackhi_epi8(pixels, zero))));
    }
#endif
    // This loop handles the 0 to 3 leftover pixels, or the whole row without SSE2; qRgb makes each
    // pixel opaque.
    for (; x < width; ++x) {
        const QRgb pixel = line[x];
        const unsigned a = unsigned(qAlpha(pixel));
        const auto channel = [&](unsigned c, int index) {
            return warmed(overPaper(c, a, premultiplied), warmth.ink[index], warmth.span[index]);
        };
        line[x] =
            qRgb(int(channel(unsigned(qRed(pixel)), 2)), int(channel(unsigned(qGreen(pixel)), 1)),
                 int(channel(unsigned(qBlue(pixel)), 0)));
    }
}

template <bool premultiplied, bool warm>
void paperImage(QImage &image, const Warmth &warmth) {
    for (int y = 0; y < image.height(); ++y)
        paperLine<premultiplied, warm>(reinterpret_cast<QRgb *>(image.scanLine(y)), image.width(),
                                       warmth);
}

}  // namespace

void layOnPaper(QImage &image, PageTone tone) {
    if (image.isNull())
        return;
    const QImage::Format format = image.format();
    // Any other format is converted to RGB32 and toned as it is.
    if (format != QImage::Format_ARGB32 && format != QImage::Format_ARGB32_Premultiplied) {
        image = image.convertToFormat(QImage::Format_RGB32);
        applyPageTone(image, tone);
        return;
    }
    const bool premultiplied = format == QImage::Format_ARGB32_Premultiplied;
    // Sepia is folded into the blend, so paper and tone come from a single pass.
    if (tone == PageTone::sepia)
        premultiplied ? paperImage<true, true>(image, sepiaWarmth)
                      : paperImage<false, true>(image, sepiaWarmth);
    else
        premultiplied ? paperImage<true, false>(image, noWarmth)
                      : paperImage<false, false>(image, noWarmth);
    // Every pixel now has alpha 255, so the same bytes are read as RGB32 with no conversion.
    image.reinterpretAsFormat(QImage::Format_RGB32);
    // Night runs on the opaque result, since it measures the paper's lightness from the pixels.
    if (tone == PageTone::night)
        night(image);
}

void applyPageTone(QImage &image, PageTone tone) {
    if (tone == PageTone::normal || image.isNull())
        return;
    // The tone functions read every row as 32-bit QRgb.
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (tone == PageTone::sepia)
        sepia(image);
    else
        night(image);
}

}  // namespace halora
