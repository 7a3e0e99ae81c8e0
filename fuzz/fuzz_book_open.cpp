// libFuzzer target: opening any byte string as a book file either yields a plaintext or fails
// with BookIntegrityException; it never crashes or reads out of bounds.

#include <cstddef>
#include <cstdint>

#include "storage/book_cipher.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    // A fixed test key: seeds sealed with it reach past the tag checks.
    static const QByteArray key(32, '\x07');
    try {
        halora::BookCipher cipher(key, 64);
        cipher.open(QByteArray(reinterpret_cast<const char *>(data), qsizetype(size)));
    } catch (const halora::BookIntegrityException &) {
    }
    return 0;
}
