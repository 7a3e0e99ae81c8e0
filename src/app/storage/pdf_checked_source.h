#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <memory>
#include <stdexcept>

#include "core/byte_source.h"

namespace halora {

// What arrived where a book was expected is not a PDF (a portal's sign-in page, a proxy's error).
class NotAPdfError : public std::runtime_error {
public:
    NotAPdfError() : std::runtime_error("the reply is not a PDF") {}
};

// Whether `head` (the first bytes of a file) starts a PDF: "%PDF-" within its first 1,024 bytes,
// where readers look for it.
bool looksLikePdf(QByteArrayView head);

// Passes a download on unchanged once its first bytes show a PDF; throws NotAPdfError before any
// byte is passed on otherwise, so nothing else is ever sealed as a book.
class PdfCheckedSource : public ByteSource {
public:
    static constexpr qsizetype window = 1024;

    explicit PdfCheckedSource(std::shared_ptr<ByteSource> source) : m_source(std::move(source)) {}

    Task<std::optional<QByteArray>> next() override;

private:
    std::shared_ptr<ByteSource> m_source;
    bool m_checked = false;
};

}  // namespace halora
