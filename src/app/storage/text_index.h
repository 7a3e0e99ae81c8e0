#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

namespace halora {

// The text of every page of a book, as the viewer extracted it, so that a whole-book search
// needs nothing but memory. It is stored sealed beside the book; these are its plain bytes.
namespace text_index {

QByteArray encode(const QStringList &pages);
// The pages, or nothing when the bytes are not a whole index.
std::optional<QStringList> decode(const QByteArray &bytes);

}  // namespace text_index

}  // namespace halora
