#pragma once

#include <QHash>
#include <QImage>
#include <QRect>
#include <QSize>
#include <functional>

namespace halora {

// Rendered page images, bounded by the bytes they hold rather than by their number, so that a
// high zoom on a high-density display cannot fill the memory. When an image does not fit, the
// images the reader is least likely to need again go first.
class RenderCache {
public:
    // What one image shows: `page` rendered at `pageSize` pixels, of which only `clip` (empty:
    // all of it) was drawn, in a page tone.
    struct Entry {
        int page = -1;
        QSize pageSize;
        QRect clip;
        int tone = 0;
        QImage image;
        qsizetype bytes() const { return image.sizeInBytes(); }
    };
    // Higher is more wanted; the least wanted image goes first when room is needed.
    using Priority = std::function<int(const Entry &)>;

    explicit RenderCache(qsizetype limit) : m_limit(limit) {}

    qsizetype limit() const { return m_limit; }
    // The bytes of all images held, counted as they come and go.
    qsizetype bytes() const { return m_bytes; }
    int count() const { return int(m_entries.size()); }

    // The image kept under `key`, or nullptr.
    const Entry *find(int key) const;
    // Keeps `entry` under `key`, replacing the earlier one, then evicts by `priority` until
    // the bytes are within the limit again. An image larger than the whole limit is not kept.
    void insert(int key, Entry entry, const Priority &priority);
    void remove(int key);
    // Drops every entry `unwanted` says yes to.
    void removeIf(const std::function<bool(const Entry &)> &unwanted);
    void clear();
    QList<int> keys() const { return m_entries.keys(); }

private:
    QHash<int, Entry> m_entries;
    qsizetype m_limit;
    qsizetype m_bytes = 0;
};

}  // namespace halora
