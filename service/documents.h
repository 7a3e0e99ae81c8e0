#pragma once

#include <cstdint>
#include <string>

namespace service {

// Writes a real PDF book: a title page, then `pages` pages of readable, searchable text in
// Helvetica. With `imageBytesPerPage` > 0 every page also carries a picture of about that size;
// with `chapters`, a table of contents of a chapter every 20 pages with two sections each.
// The file appears under `path` only once it is complete.
void writeBookPdf(const std::string &path, const std::string &title, const std::string &author,
                  int pages, int64_t imageBytesPerPage, uint32_t seed, bool chapters = false);

// A PNG image of the given size: a vertical blend between two colours with a band across the
// middle, enough to tell covers, logos and banners apart.
std::string makePng(int width, int height, uint32_t top, uint32_t bottom);

// A book cover (PNG, 320 by 480): the title wrapped as large as it fits, the author at the foot
// and a small category mark, over a colour that follows from the title.
std::string makeCover(const std::string &title, const std::string &author,
                      const std::string &category);
// A campaign banner (PNG, 960 by 360): a headline and a caption over a blend of two colours.
std::string makeBanner(const std::string &headline, const std::string &caption, uint32_t top,
                       uint32_t bottom);
// A campus logo (PNG, 256 by 256): the initials of `name` on a round badge.
std::string makeLogo(const std::string &name, uint32_t top, uint32_t bottom);

// The text of a page, as written into the PDF (tests search for it).
std::string pageSentence(uint32_t seed, int page, int line);

}  // namespace service
