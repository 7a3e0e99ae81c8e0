/*
 * Derives the progress text, the share read and the in-progress flag from a reading row's furthest
 * page, page count and status.
 */
#include "presentation/shared/reading_progress.h"

#include <algorithm>

#include "sql/sql_constants.h"

namespace halora {

ReadingProgress ReadingProgress::of(int lastPageSeen, int totalPages, const QString &status) {
    // A total of 0 or less becomes 1, which keeps the clamp bounds ordered and the division below
    // defined.
    const int total = std::max(totalPages, 1);
    const int last = std::clamp(lastPageSeen, 1, total);
    // Reaching the last page counts as finished only for books longer than one page; for example,
    // 40 of 40 gives "Selesai dibaca" and 1.0.
    if (status == StatusBaca::selesaiDibaca || (lastPageSeen >= total && total > 1))
        return {QStringLiteral("Selesai dibaca"), 1.0};
    // On page 1, a belumSelesai status falls through instead, so 1 of 40 gives "Hal. 1 dari 40",
    // 0.025, with sedangDibaca false.
    if (last <= 1 && status != StatusBaca::belumSelesai)
        return {QStringLiteral("Belum dibaca"), 0.0};
    // For example, 12 of 40 gives "Hal. 12 dari 40", a share of 0.3, and sedangDibaca true.
    return {QStringLiteral("Hal. %1 dari %2").arg(last).arg(total), double(last) / total, last > 1};
}

}  // namespace halora
