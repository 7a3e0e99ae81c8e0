/*
 * Keeps rendered images under int keys and updates m_bytes on every insert, remove, removeIf and
 * clear, so it always equals the summed size of the images held. When a new image would push the
 * total past the limit, insert evicts the lowest-priority entries until it fits.
 */
#include "reader/render_cache.h"

namespace halora {

const RenderCache::Entry *RenderCache::find(int key) const {
    const auto found = m_entries.constFind(key);
    return found == m_entries.cend() ? nullptr : &*found;
}

void RenderCache::insert(int key, Entry entry, const Priority &priority) {
    // Dropping the old entry first frees its bytes and keeps it out of the victim search. If the
    // new image is then refused as too large, the key is left with no entry at all.
    remove(key);
    if (entry.bytes() > m_limit)
        return;
    while (m_bytes + entry.bytes() > m_limit && !m_entries.isEmpty()) {
        auto victim = m_entries.begin();
        // The search is linear over every entry for each victim; among equal priorities, the first
        // one met in hash order is evicted.
        for (auto it = m_entries.begin(); it != m_entries.end(); ++it)
            if (priority(*it) < priority(*victim))
                victim = it;
        m_bytes -= victim->bytes();
        m_entries.erase(victim);
    }
    m_bytes += entry.bytes();
    m_entries.insert(key, std::move(entry));
}

void RenderCache::remove(int key) {
    const auto found = m_entries.find(key);
    if (found == m_entries.end())
        return;
    m_bytes -= found->bytes();
    m_entries.erase(found);
}

void RenderCache::removeIf(const std::function<bool(const Entry &)> &unwanted) {
    for (auto it = m_entries.begin(); it != m_entries.end();) {
        if (unwanted(*it)) {
            m_bytes -= it->bytes();
            it = m_entries.erase(it);
        } else {
            ++it;
        }
    }
}

void RenderCache::clear() {
    m_entries.clear();
    m_bytes = 0;
}

}  // namespace halora
