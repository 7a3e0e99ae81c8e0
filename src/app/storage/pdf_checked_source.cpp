/*
 * Holds back a download's first bytes until the window is filled or the source ends, throws
 * NotAPdfError unless "%PDF-" lies within them, then passes them on as one block and each later
 * block unchanged.
 */
#include "storage/pdf_checked_source.h"

#include <algorithm>

namespace halora {

bool looksLikePdf(QByteArrayView head) {
    return head.first(std::min(head.size(), PdfCheckedSource::window)).indexOf("%PDF-") >= 0;
}

Task<std::optional<QByteArray>> PdfCheckedSource::next() {
    if (m_checked)
        co_return co_await m_source->next();
    // Enough of the beginning to decide, however small the blocks arrive.
    QByteArray head;
    bool ended = false;
    // Blocks of 300 bytes take four reads, and all 1,200 bytes go on together, not cut at 1,024.
    while (head.size() < window) {
        const std::optional<QByteArray> block = co_await m_source->next();
        if (!block) {
            ended = true;
            break;
        }
        head.append(*block);
    }
    if (!looksLikePdf(head))
        throw NotAPdfError();
    m_checked = true;
    if (head.isEmpty() && ended)
        co_return std::nullopt;
    co_return head;
}

}  // namespace halora
