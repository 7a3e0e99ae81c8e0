#include "reader/outline_model.h"

#include <zlib.h>
#include <QHash>
#include <QSet>
#include <cctype>
#include <limits>
#include <optional>
#include <string_view>

namespace halora {

namespace {

// Enough of the PDF syntax to read the outline: objects found by scanning the file (also those
// packed in compressed object streams), dictionaries, arrays, strings and references.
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

// The top level of a dictionary: each key (without its slash) with the text of its value, in
// the text they were read from. Dictionaries are small: a list is quicker than a hash.
struct Dictionary {
    QList<std::pair<QByteArrayView, QByteArrayView>> entries;

    QByteArrayView value(QByteArrayView key) const {
        for (const auto &[name, value] : entries)
            if (name == key)
                return value;
        return {};
    }
    bool contains(QByteArrayView key) const {
        for (const auto &entry : entries)
            if (entry.first == key)
                return true;
        return false;
    }
};

// Whole numbers at the start of `text`, skipping blanks: how many were read.
int readNumbers(QByteArrayView text, qsizetype &at, std::initializer_list<qint64 *> numbers);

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
    std::optional<Dictionary> dictionary() {
        if (!startsWith("<<"))
            return std::nullopt;
        m_at += 2;
        Dictionary entries;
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
            const QByteArrayView key = name().sliced(1);
            skipSpace();
            const qsizetype start = m_at;
            if (!skipValue(0))
                return std::nullopt;
            entries.entries.append({key, m_text.sliced(start, m_at - start)});
        }
        return std::nullopt;
    }

    // Steps over one value; false when the text ends or is not PDF syntax.
    bool skip() {
        skipSpace();
        return skipValue(0);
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

int readNumbers(QByteArrayView text, qsizetype &at, std::initializer_list<qint64 *> numbers) {
    int read = 0;
    for (qint64 *number : numbers) {
        while (at < text.size() && isSpace(text[at]))
            ++at;
        const qsizetype start = at;
        qint64 value = 0;
        while (at < text.size() && isDigit(text[at]) && at - start < 15)
            value = value * 10 + (text[at++] - '0');
        if (at == start)
            break;
        *number = value;
        ++read;
    }
    return read;
}

// "12 0 R", and nothing else.
std::optional<Reference> reference(QByteArrayView value) {
    qsizetype at = 0;
    qint64 number = 0, generation = 0;
    if (readNumbers(value, at, {&number, &generation}) != 2)
        return std::nullopt;
    while (at < value.size() && isSpace(value[at]))
        ++at;
    if (at >= value.size() || value[at] != 'R' || number > std::numeric_limits<int>::max())
        return std::nullopt;
    for (++at; at < value.size(); ++at)
        if (!isSpace(value[at]))
            return std::nullopt;
    return Reference{int(number)};
}

qint64 integerOf(QByteArrayView value) {
    qsizetype at = 0;
    qint64 number = -1;
    readNumbers(value, at, {&number});
    return number;
}

QByteArray nameOf(QByteArrayView value) {
    return value.trimmed().toByteArray();
}

// The text of the one value at `at`.
QByteArrayView valueAt(QByteArrayView text, qsizetype at) {
    Lexer lexer(text, at);
    lexer.skipSpace();
    const qsizetype start = lexer.position();
    if (!lexer.skip())
        return {};
    return text.sliced(start, lexer.position() - start);
}

// The values of an array, each as its text.
QList<QByteArrayView> elementsOf(QByteArrayView array) {
    QList<QByteArrayView> elements;
    array = array.trimmed();
    if (!array.startsWith('[') || !array.endsWith(']'))
        return elements;
    const QByteArrayView inner = array.sliced(1, array.size() - 2);
    Lexer lexer(inner, 0);
    for (int guard = 0; guard < 1000000; ++guard) {
        lexer.skipSpace();
        const qsizetype start = lexer.position();
        if (start >= inner.size() || !lexer.skip())
            break;
        elements.append(inner.sliced(start, lexer.position() - start));
    }
    return elements;
}

// The bytes of a string value, literal "(...)" or hexadecimal "<...>".
QByteArray stringBytes(QByteArrayView value) {
    value = value.trimmed();
    QByteArray bytes;
    if (value.startsWith('<') && !value.startsWith("<<")) {
        QByteArray digits;
        for (const char c : value.sliced(1))
            if (std::isxdigit(static_cast<unsigned char>(c)))
                digits.append(c);
        if (digits.size() % 2)
            digits.append('0');
        return QByteArray::fromHex(digits);
    }
    if (!value.startsWith('(') || value.size() < 2)
        return bytes;
    const QByteArrayView inner = value.sliced(1, value.size() - 2);
    // Most strings (the names of destinations) need no decoding.
    if (!inner.contains('\\') && !inner.contains('\r'))
        return inner.toByteArray();
    bytes.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        char c = inner[i];
        if (c == '\r') {
            bytes.append('\n');
            if (i + 1 < inner.size() && inner[i + 1] == '\n')
                ++i;
            continue;
        }
        if (c != '\\' || i + 1 >= inner.size()) {
            bytes.append(c);
            continue;
        }
        c = inner[++i];
        switch (c) {
            case 'n':
                bytes.append('\n');
                break;
            case 'r':
                bytes.append('\r');
                break;
            case 't':
                bytes.append('\t');
                break;
            case 'b':
                bytes.append('\b');
                break;
            case 'f':
                bytes.append('\f');
                break;
            case '\r':
                if (i + 1 < inner.size() && inner[i + 1] == '\n')
                    ++i;
                break;
            case '\n':
                break;
            default:
                if (c >= '0' && c <= '7') {
                    int code = c - '0';
                    for (int digits = 1; digits < 3 && i + 1 < inner.size() &&
                                         inner[i + 1] >= '0' && inner[i + 1] <= '7';
                         ++digits)
                        code = code * 8 + (inner[++i] - '0');
                    bytes.append(char(code & 0xff));
                } else {
                    bytes.append(c);
                }
        }
    }
    return bytes;
}

// A text string: UTF-16 with its byte order mark, UTF-8 with its mark, else PDFDocEncoding,
// which is Latin-1 but for the typographic marks placed at 0x80 to 0x9e.
QString textOf(const QByteArray &bytes) {
    if (bytes.startsWith("\xfe\xff")) {
        QString text;
        for (qsizetype i = 2; i + 1 < bytes.size(); i += 2)
            text.append(QChar(char16_t((uchar(bytes[i]) << 8) | uchar(bytes[i + 1]))));
        return text;
    }
    if (bytes.startsWith("\xef\xbb\xbf"))
        return QString::fromUtf8(bytes.sliced(3));
    static const char16_t marks[] = {0x2022, 0x2020, 0x2021, 0x2026, 0x2014, 0x2013, 0x0192, 0x2044,
                                     0x2039, 0x203a, 0x2212, 0x2030, 0x201e, 0x201c, 0x201d, 0x2018,
                                     0x2019, 0x201a, 0x2122, 0xfb01, 0xfb02, 0x0141, 0x0152, 0x0160,
                                     0x0178, 0x017d, 0x0131, 0x0142, 0x0153, 0x0161, 0x017e};
    QString text;
    text.reserve(bytes.size());
    for (const char c : bytes) {
        const uchar code = uchar(c);
        text.append(code >= 0x80 && code <= 0x9e ? QChar(marks[code - 0x80]) : QChar(code));
    }
    return text;
}

// What the outline of one book may inflate, per object stream and in all: a crafted file whose
// streams inflate to gigabytes fails its outline, never the application's memory. Real object
// streams hold a few hundred kilobytes.
constexpr qsizetype largestStream = qsizetype(1) << 24;
constexpr qsizetype inflateBudget = qsizetype(1) << 26;

// The data of a zlib stream, or only its first `limit` bytes (the rest is never inflated), at
// most `largest` bytes. Data cut short yields what it holds, as a PDF reader is expected to.
std::optional<QByteArray> inflated(QByteArrayView packed, qsizetype limit = -1,
                                   qsizetype largest = largestStream) {
    if (limit > largest || largest <= 0)
        return std::nullopt;
    z_stream zip{};
    if (inflateInit(&zip) != Z_OK)
        return std::nullopt;
    zip.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(packed.data()));
    zip.avail_in = uInt(std::min<qsizetype>(packed.size(), std::numeric_limits<uInt>::max()));
    const bool prefix = limit >= 0;
    QByteArray out(
        prefix ? limit : std::min(largest, std::max<qsizetype>(packed.size() * 8, 16384)),
        Qt::Uninitialized);
    qsizetype written = 0;
    int status = Z_OK;
    while (status == Z_OK) {
        if (written == out.size()) {
            if (prefix || out.size() >= largest)
                break;
            out.resize(std::min(largest, out.size() * 2));
        }
        zip.next_out = reinterpret_cast<Bytef *>(out.data() + written);
        zip.avail_out = uInt(out.size() - written);
        status = inflate(&zip, Z_NO_FLUSH);
        written = out.size() - zip.avail_out;
    }
    inflateEnd(&zip);
    const bool read = prefix ? written == limit
                             : status == Z_STREAM_END || (status == Z_BUF_ERROR && written > 0);
    if (!read)
        return std::nullopt;
    out.truncate(written);
    return out;
}

class PdfObjects {
public:
    explicit PdfObjects(QByteArrayView pdf) : m_pdf(pdf) { scan(); }

    std::optional<Reference> root() const { return m_root; }

    // The text of object `number` from its value on, or nothing.
    std::optional<QByteArrayView> object(int number) {
        if (const auto found = m_plain.constFind(number); found != m_plain.cend())
            return m_pdf.sliced(*found);
        indexStreams();
        if (const auto found = m_packed.constFind(number); found != m_packed.cend()) {
            PackedStream &stream = m_streams[found->first];
            if (!stream.data)
                stream.data = inflate(m_pdf.sliced(stream.start, stream.end - stream.start));
            if (found->second >= 0 && found->second < stream.data->size())
                return QByteArrayView(*stream.data).sliced(found->second);
        }
        return std::nullopt;
    }

    // A value with references followed.
    QByteArrayView resolve(QByteArrayView value) {
        for (int hops = 0; hops < 8; ++hops) {
            const std::optional<Reference> link = reference(value);
            if (!link)
                return value;
            const std::optional<QByteArrayView> text = object(link->number);
            if (!text)
                return {};
            value = valueAt(*text, 0);
        }
        return {};
    }

    std::optional<Dictionary> dictionary(QByteArrayView value) {
        const QByteArrayView resolved = resolve(value);
        if (resolved.isEmpty())
            return std::nullopt;
        return Lexer(resolved, 0).dictionary();
    }

    std::optional<Dictionary> dictionary(int number) {
        const std::optional<QByteArrayView> text = object(number);
        if (!text)
            return std::nullopt;
        return Lexer(*text, 0).dictionary();
    }

private:
    // A whole stream, counted against the book's budget; empty once the budget is spent.
    QByteArray inflate(QByteArrayView packed) {
        const QByteArray data =
            inflated(packed, -1, std::min(largestStream, m_budget)).value_or(QByteArray());
        m_budget -= data.size();
        return data;
    }

    // The first `limit` bytes of a stream, counted against the same budget.
    std::optional<QByteArray> inflatedWithin(QByteArrayView packed, qsizetype limit) {
        if (limit > m_budget)
            return std::nullopt;
        m_budget -= limit;
        return inflated(packed, limit);
    }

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
        std::optional<Dictionary> dictionary;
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

    // Where each object packed in an object stream ("/Type /ObjStm") is. Only the head of each
    // stream, which lists its objects, is inflated here; the rest when one of its objects is
    // read: a long book's page objects fill hundreds of streams the outline never needs.
    void indexStreams() {
        if (m_indexed)
            return;
        m_indexed = true;
        m_packed.reserve(m_plain.size() * 4);
        for (auto it = m_plain.cbegin(); it != m_plain.cend(); ++it) {
            // Most objects are not object streams: a look at their start tells.
            if (m_pdf.sliced(*it, std::min<qsizetype>(256, m_pdf.size() - *it))
                    .indexOf(QByteArrayView("/ObjStm")) < 0)
                continue;
            Lexer lexer(m_pdf, *it);
            const auto dictionary = lexer.dictionary();
            if (!dictionary || nameOf(dictionary->value("Type")) != "/ObjStm")
                continue;
            const QByteArray filter = nameOf(dictionary->value("Filter"));
            if (filter != "/FlateDecode" && filter != "[/FlateDecode]" &&
                filter != "[ /FlateDecode ]")
                continue;
            const std::optional<std::pair<qsizetype, qsizetype>> range =
                streamRange(lexer.position());
            const qint64 count = integerOf(dictionary->value("N"));
            const qint64 first = integerOf(dictionary->value("First"));
            if (!range || count < 0 || first < 0 || first > (1 << 24))
                continue;
            const std::optional<QByteArray> header =
                inflatedWithin(m_pdf.sliced(range->first, range->second - range->first), first);
            if (!header)
                continue;
            const int index = int(m_streams.size());
            m_streams.append({range->first, range->second, std::nullopt});
            qsizetype at = 0;
            qint64 number = 0, offset = 0;
            for (qint64 i = 0; i < count && readNumbers(*header, at, {&number, &offset}) == 2; ++i)
                if (number <= std::numeric_limits<int>::max() && !m_packed.contains(int(number)))
                    m_packed.insert(int(number), {index, first + offset});
        }
    }

    // The encoded data of the stream whose dictionary ends at `at`.
    std::optional<std::pair<qsizetype, qsizetype>> streamRange(qsizetype at) const {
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
        return std::pair{start, end};
    }

    struct PackedStream {
        qsizetype start = 0;
        qsizetype end = 0;
        std::optional<QByteArray> data;  // inflated when first needed
    };

    QByteArrayView m_pdf;
    QHash<int, qsizetype> m_plain;
    QHash<int, std::pair<int, qsizetype>> m_packed;  // stream, offset in its data
    QList<PackedStream> m_streams;
    qsizetype m_budget = inflateBudget;
    std::optional<Reference> m_root;
    bool m_indexed = false;
};

// The outline's headings in reading order, each with the page its destination names.
class OutlineReader {
public:
    explicit OutlineReader(QByteArrayView pdf) : m_objects(pdf) {}

    std::optional<QList<OutlineEntry>> read() {
        const std::optional<Reference> root = m_objects.root();
        if (!root)
            return std::nullopt;
        const auto catalogue = m_objects.dictionary(root->number);
        if (!catalogue)
            return std::nullopt;
        m_catalogue = *catalogue;
        QList<OutlineEntry> entries;
        const auto top = m_catalogue.contains("Outlines")
                             ? m_objects.dictionary(m_catalogue.value("Outlines"))
                             : std::nullopt;
        if (!top || !top->contains("First"))
            return entries;
        numberPages(false);

        // Depth first, children before the next sibling; an item met twice means a loop, which
        // a walk following the links would never leave.
        QSet<int> seen;
        if (const std::optional<Reference> self = reference(m_catalogue.value("Outlines")))
            seen.insert(self->number);
        QList<std::pair<QByteArrayView, int>> pending{{top->value("First"), 0}};
        while (!pending.isEmpty()) {
            const auto [link, depth] = pending.takeLast();
            const std::optional<Reference> item = reference(link);
            if (!item || seen.contains(item->number) || seen.size() > maxOutlineItems ||
                depth > maxOutlineDepth)
                return std::nullopt;
            seen.insert(item->number);
            const auto fields = m_objects.dictionary(item->number);
            // A link to nothing ends the list there.
            if (!fields)
                continue;
            entries.append(
                {textOf(stringBytes(m_objects.resolve(fields->value("Title")))).simplified(), depth,
                 pageOf(*fields)});
            if (fields->contains("Next"))
                pending.append({fields->value("Next"), depth});
            if (fields->contains("First"))
                pending.append({fields->value("First"), depth + 1});
        }
        return entries;
    }

private:
    // The index of every page object, in the order of the page tree. A node counting as many
    // pages as it has kids holds pages only, so its kids are numbered without being read (in a
    // long book they fill most of the file's object streams). A node that breaks that rule (a
    // branch of one page beside pages) leaves its pages out; a destination missing from the
    // numbers then has every kid read.
    void numberPages(bool readEveryKid) {
        m_pageIndex.clear();
        m_everyKidRead = readEveryKid;
        QSet<int> seen;
        QList<QByteArrayView> pending{m_catalogue.value("Pages")};
        int index = 0;
        while (!pending.isEmpty() && seen.size() < 10000000) {
            const QByteArrayView link = pending.takeLast();
            const std::optional<Reference> node = reference(link);
            if (!node || seen.contains(node->number))
                continue;
            seen.insert(node->number);
            const auto fields = m_objects.dictionary(node->number);
            if (!fields)
                continue;
            if (!fields->contains("Kids")) {
                m_pageIndex.insert(node->number, index++);
                continue;
            }
            const QList<QByteArrayView> kids = elementsOf(m_objects.resolve(fields->value("Kids")));
            if (!readEveryKid &&
                integerOf(m_objects.resolve(fields->value("Count"))) == kids.size()) {
                for (const QByteArrayView kid : kids)
                    if (const std::optional<Reference> page = reference(kid);
                        page && !seen.contains(page->number)) {
                        seen.insert(page->number);
                        m_pageIndex.insert(page->number, index++);
                    }
                continue;
            }
            for (auto kid = kids.crbegin(); kid != kids.crend(); ++kid)
                pending.append(*kid);
        }
    }

    int indexOfPage(int number) {
        const int index = m_pageIndex.value(number, -1);
        if (index >= 0 || m_everyKidRead)
            return index;
        numberPages(true);
        return m_pageIndex.value(number, -1);
    }

    // Named destinations: the old dictionary of the catalogue and the name tree.
    void nameDestinations() {
        if (m_named)
            return;
        m_named.emplace();
        if (const auto dests = m_objects.dictionary(m_catalogue.value("Dests")))
            for (const auto &[name, value] : dests->entries)
                m_named->insert("/" + name.toByteArray(), value);
        const auto names = m_objects.dictionary(m_catalogue.value("Names"));
        if (!names)
            return;
        QSet<int> seen;
        QList<QByteArrayView> pending{names->value("Dests")};
        while (!pending.isEmpty() && seen.size() < 1000000) {
            const QByteArrayView node = pending.takeLast();
            if (const std::optional<Reference> link = reference(node)) {
                if (seen.contains(link->number))
                    continue;
                seen.insert(link->number);
            }
            const auto fields = m_objects.dictionary(node);
            if (!fields)
                continue;
            const QList<QByteArrayView> pairs =
                elementsOf(m_objects.resolve(fields->value("Names")));
            for (qsizetype i = 0; i + 1 < pairs.size(); i += 2)
                m_named->insert(stringBytes(pairs[i]), pairs[i + 1]);
            pending.append(elementsOf(m_objects.resolve(fields->value("Kids"))));
        }
    }

    int pageOf(const Dictionary &item) {
        if (item.contains("Dest"))
            return pageOfDestination(item.value("Dest"), 0);
        const auto action = m_objects.dictionary(item.value("A"));
        if (action && nameOf(action->value("S")) == "/GoTo")
            return pageOfDestination(action->value("D"), 0);
        return -1;
    }

    int pageOfDestination(QByteArrayView destination, int depth) {
        const QByteArrayView value = m_objects.resolve(destination).trimmed();
        if (value.isEmpty() || depth > 4)
            return -1;
        if (value.startsWith('[')) {
            const QList<QByteArrayView> parts = elementsOf(value);
            if (parts.isEmpty())
                return -1;
            if (const std::optional<Reference> page = reference(parts[0]))
                return indexOfPage(page->number);
            const qint64 index = integerOf(parts[0]);
            return index <= std::numeric_limits<int>::max() ? int(index) : -1;
        }
        if (value.startsWith("<<")) {
            const auto fields = Lexer(value, 0).dictionary();
            return fields ? pageOfDestination(fields->value("D"), depth + 1) : -1;
        }
        nameDestinations();
        const QByteArray key = value.startsWith('/') ? value.toByteArray() : stringBytes(value);
        const auto found = m_named->constFind(key);
        return found == m_named->cend() ? -1 : pageOfDestination(*found, depth + 1);
    }

    PdfObjects m_objects;
    Dictionary m_catalogue;
    QHash<int, int> m_pageIndex;
    bool m_everyKidRead = false;
    std::optional<QHash<QByteArray, QByteArrayView>> m_named;
};

}  // namespace

std::optional<QList<OutlineEntry>> readOutline(QByteArrayView pdf) {
    return OutlineReader(pdf).read();
}

OutlineShape outlineShape(QByteArrayView pdf) {
    const std::optional<QList<OutlineEntry>> entries = readOutline(pdf);
    if (!entries)
        return OutlineShape::broken;
    return entries->isEmpty() ? OutlineShape::none : OutlineShape::tree;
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
    m_loaded = true;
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
