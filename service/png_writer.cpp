/*
 * Builds a PNG by hand. Raw scanlines are deflated with zlib and wrapped in IHDR, IDAT and IEND
 * chunks. putBig writes numbers in PNG's big-endian order, and chunk adds each chunk's length and
 * its CRC. makePng is the only entry point.
 */
#include <zlib.h>

#include <string>

#include "documents.h"

namespace service {

namespace {

void putBig(std::string &out, uint32_t value) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out += char((value >> shift) & 0xff);
}

// Writes a chunk as length, then type, then data, then a CRC computed over the type and data but
// not the length.
void chunk(std::string &png, const char *type, const std::string &data) {
    putBig(png, uint32_t(data.size()));
    const std::string typed = std::string(type, 4) + data;
    png += typed;
    putBig(png,
           uint32_t(crc32(0, reinterpret_cast<const Bytef *>(typed.data()), uInt(typed.size()))));
}

// t = 0 gives a's channel and t = 1 gives b's; values in between are truncated toward zero.
uint8_t mix(uint32_t a, uint32_t b, int shift, double t) {
    const double from = (a >> shift) & 0xff;
    const double to = (b >> shift) & 0xff;
    return uint8_t(from + (to - from) * t);
}

}  // namespace

std::string makePng(int width, int height, uint32_t top, uint32_t bottom) {
    std::string raw;
    raw.reserve(size_t(height) * (size_t(width) * 3 + 1));
    for (int y = 0; y < height; ++y) {
        // Every scanline starts with filter byte 0 (no filter), as PNG requires.
        raw += '\0';
        const double t = height > 1 ? double(y) / (height - 1) : 0;
        // The band covers the rows strictly between 2/5 and 3/5 of the height; at 360 that is rows
        // 145..215. Within the band, the inset spans x 97..863 at a width of 960.
        const bool band = y > height * 2 / 5 && y < height * 3 / 5;
        for (int x = 0; x < width; ++x) {
            const bool inset = band && x > width / 10 && x < width * 9 / 10;
            raw += char(inset ? 0xf5 : mix(top, bottom, 16, t));
            raw += char(inset ? 0xf5 : mix(top, bottom, 8, t));
            raw += char(inset ? 0xf0 : mix(top, bottom, 0, t));
        }
    }
    uLongf size = compressBound(uLong(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef *>(packed.data()), &size,
              reinterpret_cast<const Bytef *>(raw.data()), uLong(raw.size()), 6);
    packed.resize(size);

    std::string png("\x89PNG\r\n\x1a\n", 8);
    std::string header;
    putBig(header, uint32_t(width));
    putBig(header, uint32_t(height));
    // Bit depth 8 and colour type 2 (truecolour RGB), with no interlace, matching the three bytes
    // written per pixel.
    header += std::string("\x08\x02\x00\x00\x00", 5);
    chunk(png, "IHDR", header);
    chunk(png, "IDAT", packed);
    chunk(png, "IEND", "");
    return png;
}

}  // namespace service
