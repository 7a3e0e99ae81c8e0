/*
 * Turns the page and limit query values into a bounded PageWindow and builds the paged JSON reply
 * from it. pageWindow reads both values through boundedParam. The first pagedReply cuts the
 * window's slice out of a full array and hands it to the second, which works out the page counts
 * and the next and previous links.
 */
#include "paging.h"

#include <algorithm>
#include <charconv>
#include <limits>

namespace service {

namespace {

// Far beyond any list here, and small enough that page arithmetic in 64 bits cannot overflow.
constexpr int64_t maxPage = std::numeric_limits<int32_t>::max();

}  // namespace

// from_chars must consume the whole text, so "12abc" or "+5" (it takes no leading plus) give the
// fallback. When a number overflows 64 bits, its sign picks the bound: "-99999999999999999999"
// gives low.
int64_t boundedParam(const httplib::Request &request, const std::string &name, int64_t fallback,
                     int64_t low, int64_t high) {
    if (!request.has_param(name))
        return fallback;
    const std::string text = request.get_param_value(name);
    const char *end = text.data() + text.size();
    int64_t value = 0;
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    if (stop != end || error == std::errc::invalid_argument)
        return fallback;
    if (error == std::errc::result_out_of_range)
        return text.front() == '-' ? low : high;
    return std::clamp(value, low, high);
}

PageWindow pageWindow(const httplib::Request &request, int64_t defaultSize, int64_t maxSize) {
    return {boundedParam(request, "page", 1, 1, maxPage),
            boundedParam(request, "limit", defaultSize, 1, maxSize)};
}

json pagedReply(const json &items, PageWindow window) {
    const int64_t total = int64_t(items.size());
    // For 25 items, page 3 with limit 10 gives first 20 and last 25, so 5 items. Page 4 gives
    // first = min(25, 30) = 25, so the slice is empty.
    const int64_t first = std::min(total, (window.page - 1) * window.size);
    const int64_t last = std::min(total, first + window.size);
    json payload = json::array();
    for (int64_t i = first; i < last; ++i)
        payload.push_back(items[size_t(i)]);
    return pagedReply(payload, total, window);
}

json pagedReply(const json &pageItems, int64_t total, PageWindow window) {
    // Ceiling division, at least 1, so 25 entries with limit 10 give 3 pages and an empty list
    // still reports one page.
    const int64_t totalPage = std::max<int64_t>(1, (total + window.size - 1) / window.size);
    return {{"totalAllData", total},
            {"totalData", pageItems.size()},
            {"limit", window.size},
            {"totalPage", totalPage},
            {"currentPage", window.page},
            {"lastPage", totalPage},
            {"nextPage", window.page < totalPage ? json(window.page + 1) : json()},
            {"previousPage", window.page > 1 ? json(window.page - 1) : json()},
            {"payload", pageItems}};
}

}  // namespace service
