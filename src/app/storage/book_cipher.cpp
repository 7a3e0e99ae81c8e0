/*
 * Encrypts a book into chunked AES-256-GCM records with OpenSSL and decrypts it again. One
 * BookCipher keeps two cipher contexts that are keyed once in the constructor. Every sealChunk and
 * openChunk call only resets the nonce, feeds the associated data from associatedData and runs the
 * cipher, so calls on one instance must not overlap. Sealing runs either all at once, with
 * sealInto writing each record into its place in a sized file, or incrementally through Sealer,
 * which holds back a tail so that the final chunk is flagged as last. Opening either decrypts a
 * whole file in place, sliding the plaintext down over the framing, or reads records from a device
 * straight into their final positions.
 */
#include "storage/book_cipher.h"

#include "storage/large_buffer.h"

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <QtEndian>
#include <cstring>
#include <stdexcept>

namespace halora {

namespace {

// Decrypted plaintext is moved down to its place in pieces this large, while they are still in
// the processor's cache.
constexpr qsizetype openPieceSize = 32 * 1024;
// Pieces are passed to OpenSSL as int lengths, so this size must stay below the 1 << 30 cap used
// for the in-place pieces.
static_assert(openPieceSize < (1 << 30));

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter>;

// Every OpenSSL failure except a tag mismatch ends here; openChunk reports a bad tag through its
// return value instead.
[[noreturn]] void cryptoFailure(const char *step) {
    throw std::runtime_error(std::string("AES-GCM failure in ") + step);
}

const unsigned char *bytes(const char *data) {
    return reinterpret_cast<const unsigned char *>(data);
}
unsigned char *bytes(char *data) {
    return reinterpret_cast<unsigned char *>(data);
}

}  // namespace

struct BookCipher::Context {
    ContextPtr encrypt;
    ContextPtr decrypt;
};

BookCipher::BookCipher(QByteArray key, quint32 chunkSize)
    : m_key(std::move(key)), m_chunkSize(chunkSize), m_context(std::make_unique<Context>()) {
    if (m_key.size() != keySize)
        throw std::invalid_argument("a book key has 32 bytes");
    // A chunk size of 0 would make sealedSize divide by zero and make sealInto and the Sealer loop
    // forever on empty chunks.
    if (m_chunkSize == 0)
        throw std::invalid_argument("the chunk size must not be 0");
    // The key schedule is set up once; every chunk only sets its nonce.
    m_context->encrypt.reset(EVP_CIPHER_CTX_new());
    m_context->decrypt.reset(EVP_CIPHER_CTX_new());
    if (!m_context->encrypt || !m_context->decrypt)
        cryptoFailure("context creation");
    // The nonce is left null here and supplied per chunk; later init calls pass a null cipher and
    // key, which keeps this key schedule.
    if (EVP_EncryptInit_ex(m_context->encrypt.get(), EVP_aes_256_gcm(), nullptr,
                           bytes(m_key.constData()), nullptr) != 1 ||
        EVP_DecryptInit_ex(m_context->decrypt.get(), EVP_aes_256_gcm(), nullptr,
                           bytes(m_key.constData()), nullptr) != 1)
        cryptoFailure("key setup");
}

BookCipher::~BookCipher() {
    // Do not leave the key in freed memory.
    if (!m_key.isEmpty())
        OPENSSL_cleanse(m_key.data(), size_t(m_key.size()));
}

QByteArray BookCipher::header(quint32 chunkSize) {
    // Resizing to 8 bytes leaves room after the magic; bytes 4 to 7 then receive the chunk size
    // big-endian, so 1048576 becomes 00 10 00 00.
    QByteArray result("HLB1", 4);
    result.resize(headerSize);
    qToBigEndian(chunkSize, result.data() + 4);
    return result;
}

QByteArray BookCipher::associatedData(QByteArrayView header, quint64 chunk, bool last) {
    // Builds seventeen bytes: the first eight of `header`, which must hold at least that many,
    // then the chunk number as a big-endian 64-bit value, then 1 for the last chunk and 0
    // otherwise.
    QByteArray aad(header.data(), headerSize);
    aad.resize(headerSize + 9);
    qToBigEndian(chunk, aad.data() + headerSize);
    aad[headerSize + 8] = last ? 1 : 0;
    return aad;
}

void BookCipher::sealChunk(QByteArrayView header, quint64 chunk, QByteArrayView plaintext,
                           bool last, QByteArray &record) {
    // The record needs the 12-byte nonce, a ciphertext as long as the plaintext (GCM adds no
    // padding) and the 16-byte tag.
    record.resize(recordOverhead + plaintext.size());
    sealChunk(header, chunk, plaintext, last, record.data());
}

void BookCipher::sealChunk(QByteArrayView header, quint64 chunk, QByteArrayView plaintext,
                           bool last, char *record) {
    char *nonce = record;
    char *ciphertext = nonce + nonceSize;
    char *tag = ciphertext + plaintext.size();
    // Each chunk gets a fresh random 96-bit nonce; no counter is kept, so nonces do not follow
    // chunk numbers.
    if (RAND_bytes(bytes(nonce), nonceSize) != 1)
        cryptoFailure("random nonce");

    EVP_CIPHER_CTX *context = m_context->encrypt.get();
    const QByteArray aad = associatedData(header, chunk, last);
    int written = 0;
    // Passing only the nonce restarts GCM under the key from the constructor. The update with a
    // null output pointer feeds the associated data, which is authenticated but not encrypted.
    if (EVP_EncryptInit_ex(context, nullptr, nullptr, nullptr, bytes(nonce)) != 1 ||
        EVP_EncryptUpdate(context, nullptr, &written, bytes(aad.constData()), int(aad.size())) != 1)
        cryptoFailure("encryption setup");
    qsizetype done = 0;
    while (done < plaintext.size()) {
        // EVP_EncryptUpdate takes an int length, so plaintexts over 1 GiB go in several calls. GCM
        // writes as many bytes as it reads, so `written` also advances the output.
        const int piece = int(std::min<qsizetype>(plaintext.size() - done, 1 << 30));
        if (EVP_EncryptUpdate(context, bytes(ciphertext + done), &written,
                              bytes(plaintext.data() + done), piece) != 1)
            cryptoFailure("encryption");
        done += written;
    }
    // GCM's final call writes no further bytes; the tag is then copied straight to its place after
    // the ciphertext.
    if (EVP_EncryptFinal_ex(context, bytes(ciphertext + done), &written) != 1 ||
        EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_GET_TAG, tagSize, tag) != 1)
        cryptoFailure("encryption tag");
}

bool BookCipher::openChunk(QByteArrayView header, quint64 chunk, bool last, const char *nonce,
                           char *data, qsizetype length, const char *tag, char *destination) {
    EVP_CIPHER_CTX *context = m_context->decrypt.get();
    const QByteArray aad = associatedData(header, chunk, last);
    unsigned char expected[tagSize];
    // The tag is copied into a local array before any plaintext is written, and this writable copy
    // is what EVP_CIPHER_CTX_ctrl receives below.
    std::memcpy(expected, tag, tagSize);
    int written = 0;
    if (EVP_DecryptInit_ex(context, nullptr, nullptr, nullptr, bytes(nonce)) != 1 ||
        EVP_DecryptUpdate(context, nullptr, &written, bytes(aad.constData()), int(aad.size())) != 1)
        cryptoFailure("decryption setup");
    if (destination == data) {
        // In place: OpenSSL takes input and output at the same address.
        for (qsizetype done = 0; done < length;) {
            const int piece = int(std::min<qsizetype>(length - done, 1 << 30));
            if (EVP_DecryptUpdate(context, bytes(data + done), &written, bytes(data + done),
                                  piece) != 1)
                cryptoFailure("decryption");
            done += written;
        }
    } else {
        // Each piece is decrypted into a small scratch buffer that stays in the processor's
        // cache and copied from there to `destination` (OpenSSL refuses partly overlapping
        // buffers, and the plaintext's place overlaps its ciphertext). The destination lies
        // below the data, so a copy never touches bytes not yet decrypted.
        alignas(64) static thread_local char scratch[openPieceSize];
        for (qsizetype done = 0; done < length;) {
            const int piece = int(std::min(length - done, openPieceSize));
            if (EVP_DecryptUpdate(context, bytes(scratch), &written, bytes(data + done), piece) !=
                1)
                cryptoFailure("decryption");
            std::memcpy(destination + done, scratch, size_t(written));
            done += written;
        }
    }
    // The expected tag must be set before the final call, which compares it with the tag computed
    // over the associated data and the ciphertext.
    if (EVP_CIPHER_CTX_ctrl(context, EVP_CTRL_GCM_SET_TAG, tagSize, expected) != 1)
        cryptoFailure("decryption tag");
    int finalBytes = 0;
    unsigned char none[16];
    // A mismatch returns false rather than throwing, so callers can name the failing chunk. The
    // plaintext written so far is unauthenticated, and both callers then throw instead of
    // returning it.
    return EVP_DecryptFinal_ex(context, none, &finalBytes) == 1;
}

BookCipher::Sealer::Sealer(BookCipher &cipher, Sink sink)
    : m_cipher(cipher), m_sink(std::move(sink)), m_header(BookCipher::header(cipher.m_chunkSize)) {}

void BookCipher::Sealer::start() {
    if (m_started)
        return;
    m_started = true;
    // The header goes to the sink once, before any record, even when finish is the first call.
    m_sink(m_header);
}

void BookCipher::Sealer::append(QByteArrayView block) {
    if (m_finished)
        throw std::logic_error("the book is already sealed");
    start();
    if (block.isEmpty())
        return;
    const qsizetype chunkSize = m_cipher.m_chunkSize;
    // A chunk is sealed only once more bytes are known to follow it: a full chunk at the very
    // end must become the last chunk.
    qsizetype position = 0;
    // Tops up the held remainder first. With a chunk size of 4, 3 held bytes and a 5-byte block,
    // take is 1 and the chunk fills with 4 bytes still to come, so it is sealed. The loop then
    // skips, because 4 is not more than 4, and those 4 bytes are held.
    if (!m_buffer.isEmpty()) {
        const qsizetype take = std::min(chunkSize - m_buffer.size(), block.size());
        m_buffer.append(block.data(), take);
        position = take;
        m_peak = std::max(m_peak, m_buffer.size());
        // Returns while the chunk is short, or when the block ended exactly as it filled, because
        // nothing is yet known to follow.
        if (m_buffer.size() < chunkSize || position == block.size())
            return;
        m_cipher.sealChunk(m_header, m_chunk++, m_buffer, false, m_record);
        m_sink(m_record);
        m_buffer.clear();
    }
    // The test is strictly greater, so the block's final full chunk is held back instead of being
    // sealed as not last.
    while (block.size() - position > chunkSize) {
        m_cipher.sealChunk(m_header, m_chunk++, block.sliced(position, chunkSize), false, m_record);
        m_sink(m_record);
        position += chunkSize;
    }
    m_buffer.append(block.data() + position, block.size() - position);
    m_peak = std::max(m_peak, m_buffer.size());
}

void BookCipher::Sealer::finish() {
    if (m_finished)
        return;
    start();
    // Seals whatever is held as the last chunk, possibly empty, so an empty book still has one
    // record.
    m_cipher.sealChunk(m_header, m_chunk++, m_buffer, true, m_record);
    m_sink(m_record);
    m_finished = true;
    m_buffer.clear();
    // Releases the buffer's memory, because after this append throws and finish returns at once.
    m_buffer.squeeze();
}

qsizetype BookCipher::sealedSize(qsizetype plaintext, quint32 chunkSize) {
    // An empty plaintext still takes one record (8 + 28 = 36 bytes). With the default chunk size,
    // 2,500,000 bytes need 3 chunks, giving 8 + 2,500,000 + 3 × 28 = 2,500,092 bytes.
    const qsizetype chunks = plaintext == 0 ? 1 : (plaintext + chunkSize - 1) / chunkSize;
    return headerSize + plaintext + chunks * recordOverhead;
}

QByteArray BookCipher::seal(QByteArrayView plaintext) {
    QByteArray file;
    sealInto(plaintext, file);
    return file;
}

void BookCipher::sealInto(QByteArrayView plaintext, QByteArray &file) {
    // Every record is encrypted straight into its place in the file.
    const qsizetype size = sealedSize(plaintext.size(), m_chunkSize);
    // A buffer with enough capacity is reused; otherwise a new one comes from allocateLargeBuffer.
    if (file.capacity() < size)
        file = allocateLargeBuffer(size);
    file.resize(size);
    const QByteArray head = header(m_chunkSize);
    std::memcpy(file.data(), head.constData(), headerSize);
    char *out = file.data() + headerSize;
    qsizetype position = 0;
    quint64 chunk = 0;
    // As in Sealer, this loop leaves a final full chunk for the call below, which seals it as
    // last. For an empty plaintext, sliced(position) is empty and yields the single 28-byte
    // record.
    while (plaintext.size() - position > qsizetype(m_chunkSize)) {
        sealChunk(head, chunk++, plaintext.sliced(position, m_chunkSize), false, out);
        out += m_chunkSize + recordOverhead;
        position += m_chunkSize;
    }
    sealChunk(head, chunk, plaintext.sliced(position), true, out);
}

QByteArray BookCipher::open(QByteArray file) {
    if (file.size() < headerSize)
        throw BookIntegrityException(QStringLiteral("berkas terlalu pendek"));
    if (std::memcmp(file.constData(), "HLB1", 4) != 0)
        throw BookIntegrityException(QStringLiteral("bukan berkas HLB1"));
    const QByteArray head = file.left(headerSize);
    // The chunk size is read from the file rather than taken from this instance, so a book sealed
    // with any chunk size can be opened.
    const quint64 chunkSize = qFromBigEndian<quint32>(file.constData() + 4);
    if (chunkSize == 0)
        throw BookIntegrityException(QStringLiteral("ukuran potongan tidak sah"));

    char *buffer = file.data();
    const qsizetype total = file.size();
    qsizetype position = headerSize;
    qsizetype output = 0;
    for (quint64 chunk = 0; total - position >= recordOverhead; ++chunk) {
        const qsizetype remaining = total - position;
        // A record counts as last when the rest fits in one full record. If a file of three full
        // chunks loses its third record, the second one now fits and is opened with last set. It
        // was sealed with last clear, so its tag fails.
        const bool last = chunkSize + recordOverhead >= quint64(remaining);
        const qsizetype recordLength = last ? remaining : qsizetype(chunkSize + recordOverhead);
        const qsizetype length = recordLength - recordOverhead;
        char *ciphertext = buffer + position + nonceSize;
        // Plaintext goes to `output`, which stays below the ciphertext. It starts 20 bytes lower
        // (header plus first nonce) and falls another 28 behind with each record, so no copy
        // overwrites ciphertext that is still unread.
        if (!openChunk(head, chunk, last, buffer + position, ciphertext, length,
                       ciphertext + length, buffer + output))
            throw BookIntegrityException(
                QStringLiteral("potongan %1 gagal diverifikasi").arg(chunk));
        output += length;
        position += recordLength;
        if (last) {
            // Truncating the same buffer returns the plaintext without a second copy of the book.
            file.truncate(output);
            return file;
        }
    }
    // Reached when fewer than 28 bytes remain where a record should start, including when nothing
    // remains.
    throw BookIntegrityException(QStringLiteral("berkas terpotong"));
}

namespace {

void readFully(QIODevice &device, char *into, qsizetype length) {
    for (qsizetype done = 0; done < length;) {
        // A read of 0 bytes means the device ended early; a negative one is an error, reported
        // with the device's message.
        const qint64 got = device.read(into + done, length - done);
        if (got <= 0)
            throw BookFileException(
                QStringLiteral("cannot read the book: %1")
                    .arg(got == 0 ? QStringLiteral("it ends early") : device.errorString()));
        done += got;
    }
}

}  // namespace

QByteArray BookCipher::open(QIODevice &device, qint64 size) {
    // The header and the first nonce.
    char head[headerSize + nonceSize];
    if (size < headerSize)
        throw BookIntegrityException(QStringLiteral("berkas terlalu pendek"));
    // A file shorter than 20 bytes is read only as far as it goes. Such a file fails the record
    // check below before the nonce is used.
    readFully(device, head, std::min<qint64>(size, sizeof head));
    if (std::memcmp(head, "HLB1", 4) != 0)
        throw BookIntegrityException(QStringLiteral("bukan berkas HLB1"));
    const QByteArray header(head, headerSize);
    const qint64 chunkSize = qFromBigEndian<quint32>(head + 4);
    if (chunkSize == 0)
        throw BookIntegrityException(QStringLiteral("ukuran potongan tidak sah"));
    // Every record but the last holds a whole chunk; the last holds at most one.
    const qint64 body = size - headerSize;
    const qint64 record = chunkSize + recordOverhead;
    // For a 2,500,092-byte file the body is 2,500,084 bytes. With 1,048,604-byte records that is 2
    // whole records plus 402,876 bytes, so 3 records and 2,500,000 plaintext bytes. A last record
    // under 28 bytes cannot hold a nonce and a tag.
    const qint64 records = body / record + (body % record ? 1 : 0);
    if (records == 0 || body - (records - 1) * record < recordOverhead)
        throw BookIntegrityException(QStringLiteral("berkas terpotong"));
    const qint64 plain = body - records * recordOverhead;

    // Reading a chunk also reads its tag and the next record's nonce, into the room that the
    // next chunk (or the slack at the end) takes; they are set aside before that is read.
    QByteArray book = allocateLargeBuffer(plain + recordOverhead);
    char nonce[nonceSize];
    std::memcpy(nonce, head + headerSize, nonceSize);
    for (qint64 chunk = 0; chunk < records; ++chunk) {
        const bool last = chunk == records - 1;
        const qint64 length = last ? plain - chunk * chunkSize : chunkSize;
        char *data = book.data() + chunk * chunkSize;
        // For every chunk but the last, the read also takes the tag and the next record's nonce,
        // which land where the next chunk's plaintext will go.
        readFully(device, data, length + (last ? tagSize : recordOverhead));
        char tag[tagSize];
        // The tag is set aside before the in-place decryption. The next nonce lies after the tag,
        // outside the decrypted range, so it is copied afterwards.
        std::memcpy(tag, data + length, tagSize);
        if (!openChunk(header, quint64(chunk), last, nonce, data, length, tag, data))
            throw BookIntegrityException(
                QStringLiteral("potongan %1 gagal diverifikasi").arg(chunk));
        if (!last)
            std::memcpy(nonce, data + length + tagSize, nonceSize);
    }
    // Drops the spare bytes that held the last tag.
    book.truncate(plain);
    return book;
}

}  // namespace halora
