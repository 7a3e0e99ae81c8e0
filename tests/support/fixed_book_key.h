#pragma once

#include <QByteArray>
#include "core/task.h"

#include "storage/book_key_provider.h"

// A device key that is always there, for tests and benchmarks that store books.
class FixedBookKey : public halora::BookKeyProvider {
public:
    explicit FixedBookKey(char fill = 'k') : m_fill(fill) {}
    halora::Task<QByteArray> obtainKey() override { co_return QByteArray(32, m_fill); }

private:
    char m_fill;
};
