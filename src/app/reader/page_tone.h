#pragma once

#include <QImage>

namespace halora {

// How a rendered page is coloured: as printed, as light text on dark paper for reading at
// night, or on warm paper.
enum class PageTone { normal = 0, night = 1, sepia = 2 };

// Recolours an opaque page image (Format_RGB32) in place. At night, text and paper swap their
// lightness while hues stay; regions that look like pictures are only dimmed, so photographs
// are not turned into negatives.
void applyPageTone(QImage &image, PageTone tone);

// Lays a page as the PDF library renders it (Format_ARGB32 or Format_ARGB32_Premultiplied,
// transparent where nothing is drawn) on white paper and colours it in a page tone, in place and
// in one pass for the normal and warm tones. The result is Format_RGB32.
void layOnPaper(QImage &image, PageTone tone);

}  // namespace halora
