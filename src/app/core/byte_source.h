#pragma once

#include <QByteArray>
#include <memory>
#include <optional>
#include "core/task.h"

namespace halora {

// A stream of byte blocks that arrive over time (a download, a file, a buffer).
class ByteSource {
public:
    virtual ~ByteSource() = default;
    // The next block, or nothing at the end of the stream. Throws when the stream fails.
    virtual Task<std::optional<QByteArray>> next() = 0;
};

// Blocks of a buffer already in memory.
class BufferByteSource : public ByteSource {
public:
    explicit BufferByteSource(QByteArray data, qsizetype blockSize = 256 * 1024)
        : m_data(std::move(data)), m_blockSize(blockSize) {}

    Task<std::optional<QByteArray>> next() override {
        if (m_position >= m_data.size())
            co_return std::nullopt;
        const QByteArray block = m_data.mid(m_position, m_blockSize);
        m_position += block.size();
        co_return block;
    }

private:
    QByteArray m_data;
    qsizetype m_blockSize;
    qsizetype m_position = 0;
};

}  // namespace halora
