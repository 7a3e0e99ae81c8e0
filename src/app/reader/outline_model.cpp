#include "reader/outline_model.h"

#include <QHash>
#include <QSet>
#include <QtEndian>
#include <optional>
#include <string_view>

namespace halora {

namespace {

// Enough of the PDF syntax to follow the outline's links: objects found by scanning the file
// (also those packed in compressed object streams), and the top level of their dictionaries.
constexpr int maxOutlineItems = 100000;
constexpr int maxOutlineDepth = 256;

bool isSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t' || c == '\f' || c == '\0';
}

bool isDelimiter(char c) {
    return isSpace(c) || c == '(' || c == ')' || c == '<' || c == '>' || c == '[' || c == ']' ||
           c == '{' || c == '}' || c == '/' || c == '%';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

struct Reference {
    int number = -1;
    bool operator==(const Reference &) const = default;
};

// Reads values from `text` at `at`, skipping what it does not need.
class Lexer {
public:
    Lexer(QByteArrayView text, qsizetype at) : m_text(text), m_at(at) {}
    qsizetype position() const { return m_at; }

    void skipSpace() {
        while (m_at < m_text.size()) {
            if (isSpace(m_text[m_at])) {
                ++m_at;
            } else if (m_text[m_at] == '%') {
                while (m_at < m_text.size() && m_text[m_at] != '\n' && m_text[m_at] != '\r')
                    ++m_at;
            } else {
                break;
            }
        }
    }

    bool startsWith(std::string_view token) {
        skipSpace();
        return m_text.sliced(m_at).startsWith(
            QByteArrayView(token.data(), qsizetype(token.size())));
    }

    // The top level of a dictionary: each key with the text of its value.
    std::optional<QHash<QByteArray, QByteArrayView>> dictionary() {
        if (!startsWith("<<"))
            return std::nullopt;
        m_at += 2;
        QHash<QByteArray, QByteArrayView> entries;
        for (int guard = 0; guard < 100000; ++guard) {
            skipSpace();
            if (m_at >= m_text.size())
                return std::nullopt;
            if (startsWith(">>")) {
                m_at += 2;
                return entries;
            }
            if (m_text[m_at] != '/')
                return std::nullopt;
            const QByteArray key = name().sliced(1).toByteArray();
            skipSpace();
            const qsizetype start = m_at;
            if (!skipValue(0))
                return std::nullopt;
            entries.insert(key, m_text.sliced(start, m_at - start));
        }
        return std::nullopt;
    }

private:
    QByteArrayView name() {
        const qsizetype start = m_at++;
        while (m_at < m_text.size() && !isDelimiter(m_text[m_at]))
            ++m_at;
        return m_text.sliced(start, m_at - start);
    }

    bool skipValue(int depth) {
        if (depth > 64 || m_at >= m_text.size())
            return false;
        const char c = m_text[m_at];
        if (c == '/') {
            name();
            return true;
        }
        if (c == '(')
            return skipLiteralString();
        if (c == '<' && m_at + 1 < m_text.size() && m_text[m_at + 1] == '<')
            return skipContainer(">>", depth);
        if (c == '<') {
            const qsizetype end = m_text.indexOf('>', m_at);
            m_at = end < 0 ? m_text.size() : end + 1;
            return end >= 0;
        }
        if (c == '[')
            return skipContainer("]", depth);
        // A number, possibly the start of a reference "12 0 R", or a keyword.
        const qsizetype start = m_at;
        while (m_at < m_text.size() && !isDelimiter(m_text[m_at]))
            ++m_at;
        if (m_at == start)
            return false;
        if (isDigit(m_text[start])) {
            Lexer ahead(m_text, m_at);
            ahead.skipSpace();
            const qsizetype generation = ahead.m_at;
            while (ahead.m_at < m_text.size() && isDigit(m_text[ahead.m_at]))
                ++ahead.m_at;
            if (ahead.m_at > generation) {
                ahead.skipSpace();
                if (ahead.m_at < m_text.size() && m_text[ahead.m_at] == 'R' &&
                    (ahead.m_at + 1 == m_text.size() || isDelimiter(m_text[ahead.m_at + 1])))
                    m_at = ahead.m_at + 1;
            }
        }
        return true;
    }

    bool skipContainer(std::string_view close, int depth) {
        m_at += close.size();
        for (int guard = 0; guard < 1000000; ++guard) {
            skipSpace();
            if (m_at >= m_text.size())
                return false;
            if (startsWith(close)) {
                m_at += qsizetype(close.size());
                return true;
            }
            if (!skipValue(depth + 1))
                return false;
        }
        return false;
    }

    bool skipLiteralString() {
        int open = 0;
        for (; m_at < m_text.size(); ++m_at) {
            const char c = m_text[m_at];
            if (c == '\\') {
                ++m_at;
            } else if (c == '(') {
                ++open;
            } else if (c == ')' && --open == 0) {
                ++m_at;
                return true;
            }
        }
        return false;
    }

    QByteArrayView m_text;
    qsizetype m_at;
};

std::optional<Reference> reference(QByteArrayView value) {
    const QList<QByteArray> parts = value.toByteArray().simplified().split(' ');
    if (parts.size() != 3 || parts[2] != "R")
        return std::nullopt;
    bool ok = false;
    const int number = parts[0].toInt(&ok);
    return ok ? std::optional<Reference>(Reference{number}) : std::nullopt;
}

QByteArray nameOf(QByteArrayView value) {
    return value.trimmed().toByteArray();
}

class PdfObjects {
public:
    explicit PdfObjects(QByteArrayView pdf) : m_pdf(pdf) { scan(); }

    std::optional<Reference> root() const { return m_root; }

    // The dictionary of object `number`, or nothing when it has none that can be read.
    std::optional<QHash<QByteArray, QByteArrayView>> dictionary(int number) {
        if (const auto found = m_plain.constFind(number); found != m_plain.cend())
            return Lexer(m_pdf, *found).dictionary();
        unpackStreams();
        if (const auto found = m_packed.constFind(number); found != m_packed.cend())
            return Lexer(m_packedText[found->first], found->second).dictionary();
        return std::nullopt;
    }

private:
    // Every "N G obj" of the file; a later definition of a number replaces an earlier one, as
    // in an updated file.
    void scan() {
        const std::string_view text(m_pdf.data(), size_t(m_pdf.size()));
        for (size_t at = text.find("obj"); at != std::string_view::npos;
             at = text.find("obj", at + 3)) {
            const size_t after = at + 3;
            if (after < text.size() && !isDelimiter(text[after]))
                continue;
            qsizetype i = qsizetype(at) - 1;
            const auto skipBack = [&](auto predicate) {
                const qsizetype end = i;
                while (i >= 0 && predicate(text[size_t(i)]))
                    --i;
                return end - i;
            };
            if (skipBack(isSpace) == 0 || skipBack(isDigit) == 0 || skipBack(isSpace) == 0)
                continue;
            const qsizetype numberEnd = i;
            if (skipBack(isDigit) == 0 || (i >= 0 && !isDelimiter(text[size_t(i)])))
                continue;
            const int number =
                QByteArrayView(m_pdf.sliced(i + 1, numberEnd - i)).toByteArray().toInt();
            m_plain.insert(number, qsizetype(after));
        }
        // The trailer names the catalogue: the one "startxref" points at (a classic table
        // followed by its trailer, or a cross-reference stream), else the last trailer.
        std::optional<QHash<QByteArray, QByteArrayView>> dictionary;
        const qsizetype startxref = m_pdf.lastIndexOf(QByteArrayView("startxref"));
        if (startxref >= 0) {
            const qsizetype tail = std::min<qsizetype>(32, m_pdf.size() - startxref - 9);
            const qsizetype offset = m_pdf.sliced(startxref + 9, tail)
                                         .toByteArray()
                                         .simplified()
                                         .split(' ')[0]
                                         .toLongLong();
            if (offset > 0 && offset < m_pdf.size()) {
                const qsizetype keyword = m_pdf.sliced(offset).startsWith("xref")
                                              ? m_pdf.indexOf(QByteArrayView("trailer"), offset)
                                              : m_pdf.indexOf(QByteArrayView("obj"), offset);
                if (keyword >= 0 && keyword - offset < (1 << 24))
                    dictionary =
                        Lexer(m_pdf, keyword + (m_pdf[keyword] == 't' ? 7 : 3)).dictionary();
            }
        }
        if (!dictionary) {
            const qsizetype trailer = m_pdf.lastIndexOf(QByteArrayView("trailer"));
            if (trailer >= 0)
                dictionary = Lexer(m_pdf, trailer + 7).dictionary();
        }
        if (dictionary)
            m_root = reference(dictionary->value("Root"));
    }

    // Objects packed in object streams ("/Type /ObjStm"), decompressed once when first
    // needed.
    void unpackStreams() {
        if (m_unpacked)
            return;
        m_unpacked = true;
        for (auto it = m_plain.cbegin(); it != m_plain.cend(); ++it) {
            Lexer lexer(m_pdf, *it);
            const auto dictionary = lexer.dictionary();
            if (!dictionary || nameOf(dictionary->value("Type")) != "/ObjStm")
                continue;
            const QByteArray filter = nameOf(dictionary->value("Filter"));
            if (filter != "/FlateDecode" && filter != "[/FlateDecode]" &&
                filter != "[ /FlateDecode ]")
                continue;
            const std::optional<QByteArray> content = streamData(lexer.position());
            if (!content)
                continue;
            const int count = dictionary->value("N").toByteArray().trimmed().toInt();
            const int first = dictionary->value("First").toByteArray().trimmed().toInt();
            const int index = int(m_packedText.size());
            m_packedText.append(*content);
            const QList<QByteArray> header = content->left(first).simplified().split(' ');
            for (int i = 0; i + 1 < header.size() && i / 2 < count; i += 2) {
                const int number = header[i].toInt();
                if (!m_packed.contains(number))
                    m_packed.insert(number, {index, first + header[i + 1].toLongLong()});
            }
        }
    }

    // The decompressed data of the stream whose dictionary ends at `at`.
    std::optional<QByteArray> streamData(qsizetype at) const {
        const qsizetype keyword = m_pdf.indexOf(QByteArrayView("stream"), at);
        if (keyword < 0 || keyword - at > 64)
            return std::nullopt;
        qsizetype start = keyword + 6;
        if (start < m_pdf.size() && m_pdf[start] == '\r')
            ++start;
        if (start < m_pdf.size() && m_pdf[start] == '\n')
            ++start;
        const qsizetype end = m_pdf.indexOf(QByteArrayView("endstream"), start);
        if (end < 0)
            return std::nullopt;
        // qUncompress wants the expected size first; it grows its buffer when that is short.
        QByteArray packed(4, Qt::Uninitialized);
        qToBigEndian<quint32>(quint32(std::min<qsizetype>((end - start) * 8, 1 << 26)),
                              packed.data());
        packed.append(m_pdf.sliced(start, end - start));
        QByteArray data = qUncompress(packed);
        if (data.isEmpty())
            return std::nullopt;
        return data;
    }

    QByteArrayView m_pdf;
    QHash<int, qsizetype> m_plain;
    QHash<int, std::pair<int, qsizetype>> m_packed;
    QList<QByteArray> m_packedText;
    std::optional<Reference> m_root;
    bool m_unpacked = false;
};

}  // namespace

OutlineShape outlineShape(QByteArrayView pdf) {
    PdfObjects objects(pdf);
    const std::optional<Reference> root = objects.root();
    if (!root)
        return OutlineShape::broken;
    const auto catalogue = objects.dictionary(root->number);
    if (!catalogue)
        return OutlineShape::broken;
    if (!catalogue->contains("Outlines"))
        return OutlineShape::none;
    const std::optional<Reference> outlines = reference(catalogue->value("Outlines"));
    if (!outlines)
        return OutlineShape::broken;
    const auto top = objects.dictionary(outlines->number);
    if (!top)
        return OutlineShape::broken;
    if (!top->contains("First"))
        return OutlineShape::none;

    // Depth first, as the library walks it: an item met twice means a loop.
    QSet<int> seen{outlines->number};
    QList<std::pair<QByteArrayView, int>> pending{{top->value("First"), 1}};
    while (!pending.isEmpty()) {
        const auto [link, depth] = pending.takeLast();
        const std::optional<Reference> item = reference(link);
        if (!item)
            return OutlineShape::broken;
        if (seen.contains(item->number) || seen.size() > maxOutlineItems || depth > maxOutlineDepth)
            return OutlineShape::broken;
        seen.insert(item->number);
        const auto fields = objects.dictionary(item->number);
        // A link to nothing ends the walk there, for the library as for us.
        if (!fields)
            continue;
        if (fields->contains("Next"))
            pending.append({fields->value("Next"), depth});
        if (fields->contains("First"))
            pending.append({fields->value("First"), depth + 1});
    }
    return OutlineShape::tree;
}

int OutlineModel::rowCount(const QModelIndex &parent) const {
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant OutlineModel::data(const QModelIndex &index, int role) const {
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const OutlineEntry &entry = m_entries.at(index.row());
    switch (role) {
        case TitleRole:
            return entry.title;
        case LevelRole:
            return entry.level;
        case PageRole:
            return entry.page + 1;
        case CurrentRole:
            return index.row() == m_current;
        default:
            return {};
    }
}

QHash<int, QByteArray> OutlineModel::roleNames() const {
    return {
        {TitleRole, "title"}, {LevelRole, "level"}, {PageRole, "page"}, {CurrentRole, "current"}};
}

void OutlineModel::setEntries(QList<OutlineEntry> entries) {
    beginResetModel();
    m_entries = std::move(entries);
    m_current = -1;
    endResetModel();
    emit countChanged();
    setCurrentPage(m_page);
    emit currentIndexChanged();
}

void OutlineModel::setCurrentPage(int page) {
    m_page = page;
    int current = -1;
    for (int i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].page >= 0 && m_entries[i].page <= page &&
            (current < 0 || m_entries[i].page >= m_entries[current].page))
            current = i;
    if (current == m_current)
        return;
    const int previous = std::exchange(m_current, current);
    for (const int row : {previous, current})
        if (row >= 0)
            emit dataChanged(index(row), index(row), {CurrentRole});
    emit currentIndexChanged();
}

}  // namespace halora
