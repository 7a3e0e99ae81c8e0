#pragma once

#include <httplib.h>

#include <cstdint>
#include <string>

#include "database.h"

namespace service {

// A whole-number query value kept within [low, high]. An absent value, or one that is not a
// whole number, gives `fallback`; a number beyond a bound (even beyond 64 bits) gives that bound.
int64_t boundedParam(const httplib::Request &request, const std::string &name, int64_t fallback,
                     int64_t low, int64_t high);

// Which slice of a list a request asks for: its "page" (from 1) and "limit" (entries a page).
struct PageWindow {
    int64_t page = 1;
    int64_t size = 1;
};

// The bounded window of a request; `defaultSize` entries a page unless it asks for a limit.
PageWindow pageWindow(const httplib::Request &request, int64_t defaultSize, int64_t maxSize);

// The paged reply for one window of `items` (a JSON array). A page past the end is empty, so
// that a client paging on stops there.
json pagedReply(const json &items, PageWindow window);
// The paged reply for a window already cut out of a list of `total` entries: `payload` holds
// exactly `pageItems`.
json pagedReply(const json &pageItems, int64_t total, PageWindow window);

}  // namespace service
