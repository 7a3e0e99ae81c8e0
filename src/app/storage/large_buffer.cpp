#include "storage/large_buffer.h"

#ifdef Q_OS_LINUX
#include <sys/mman.h>
#endif

#include <cstdint>

namespace halora {

QByteArray allocateLargeBuffer(qsizetype size) {
    QByteArray buffer(size, Qt::Uninitialized);
#ifdef Q_OS_LINUX
    constexpr std::uintptr_t hugePage = 2 * 1024 * 1024;
    constexpr std::uintptr_t page = 4096;
    const auto begin = reinterpret_cast<std::uintptr_t>(buffer.data());
    const std::uintptr_t first = (begin + hugePage - 1) & ~(hugePage - 1);
    const std::uintptr_t end = (begin + std::uintptr_t(size)) & ~(hugePage - 1);
    if (end > first)
        madvise(reinterpret_cast<void *>(first), end - first, MADV_HUGEPAGE);
#ifdef MADV_POPULATE_WRITE
    // Every page is mapped in one call rather than one fault at a time: a fault costs
    // microseconds on a virtual machine, and the parts before and after the huge pages still
    // take thousands. Older kernels refuse it, and the pages come as they are touched.
    if (size >= qsizetype(hugePage)) {
        const std::uintptr_t from = begin & ~(page - 1);
        const std::uintptr_t to = (begin + std::uintptr_t(size) + page - 1) & ~(page - 1);
        madvise(reinterpret_cast<void *>(from), to - from, MADV_POPULATE_WRITE);
    }
#endif
#endif
    return buffer;
}

}  // namespace halora
