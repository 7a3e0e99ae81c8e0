#include "reader/page_tone.h"

#include <algorithm>
#include <array>

namespace halora {

namespace {

// Night paper and ink, and warm paper and ink.
constexpr int nightPaper = 30;
constexpr int nightInk = 222;
constexpr QRgb sepiaPaper = qRgb(244, 236, 216);
constexpr QRgb sepiaInk = qRgb(70, 52, 38);
// Square blocks that are judged picture or text as a whole.
constexpr int block = 32;

int luma(QRgb pixel) {
    return (qRed(pixel) * 77 + qGreen(pixel) * 150 + qBlue(pixel) * 29) >> 8;
}

int chroma(QRgb pixel) {
    const int r = qRed(pixel), g = qGreen(pixel), b = qBlue(pixel);
    return std::max({r, g, b}) - std::min({r, g, b});
}

void sepia(QImage &image) {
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
    const int step = std::max(1, image.height() / 200);
    for (int y = 0; y < image.height(); y += step) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); x += 2)
            ++histogram[luma(line[x])];
    }
    const auto peak = std::max_element(histogram.begin() + 128, histogram.end());
    return *peak > 0 ? int(peak - histogram.begin()) : 255;
}

void night(QImage &image) {
    const int paper = paperLightness(image);
    // Lightness mapped from paper (dark) to ink (light).
    std::array<int, 256> target{};
    for (int value = 0; value < 256; ++value) {
        const int t = std::min(255, value * 255 / std::max(1, paper));
        target[value] = nightInk - (nightInk - nightPaper) * t / 255;
    }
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
            const bool picture = pictureLike * 2 > (bottom - top) * (right - left);
            for (int y = top; y < bottom; ++y) {
                auto *line = reinterpret_cast<QRgb *>(image.scanLine(y));
                for (int x = left; x < right; ++x) {
                    const QRgb pixel = line[x];
                    if (picture) {
                        line[x] =
                            qRgb(qRed(pixel) * 4 / 5, qGreen(pixel) * 4 / 5, qBlue(pixel) * 4 / 5);
                        continue;
                    }
                    const int shift = target[luma(pixel)] - luma(pixel);
                    line[x] = qRgb(std::clamp(qRed(pixel) + shift, 0, 255),
                                   std::clamp(qGreen(pixel) + shift, 0, 255),
                                   std::clamp(qBlue(pixel) + shift, 0, 255));
                }
            }
        }
    }
}

}  // namespace

void applyPageTone(QImage &image, PageTone tone) {
    if (tone == PageTone::normal || image.isNull())
        return;
    if (image.format() != QImage::Format_RGB32)
        image = image.convertToFormat(QImage::Format_RGB32);
    if (tone == PageTone::sepia)
        sepia(image);
    else
        night(image);
}

}  // namespace halora
