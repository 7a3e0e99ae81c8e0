// libFuzzer target: the reader's own parsers of stored or downloaded bytes. Reading a book's
// outline and decoding a stored page-text index either yield a result or nothing; they never
// crash, read out of bounds or allocate without bound (libFuzzer's memory limit stops a run that
// does).

#include <QByteArray>
#include <cstddef>
#include <cstdint>

#include "reader/outline_model.h"
#include "storage/text_index.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size) {
    const QByteArray bytes =
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    (void)halora::readOutline(bytes);
    (void)halora::text_index::decode(bytes);
    return 0;
}
