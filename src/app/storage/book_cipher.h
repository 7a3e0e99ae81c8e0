#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QIODevice>
#include <functional>
#include <memory>

#include "storage/book_exceptions.h"

namespace halora {

// The encrypted book file: an 8-byte header ("HLB1" and the chunk size, big-endian) followed by
// chunk records of nonce (12 bytes), AES-256-GCM ciphertext and tag (16 bytes). Each chunk's
// associated data binds the header, the chunk's number and whether it is the last one, so any
// change, reordering or truncation of the file is detected.
class BookCipher {
public:
    static constexpr quint32 defaultChunkSize = 1048576;
    static constexpr int keySize = 32;
    static constexpr int nonceSize = 12;
    static constexpr int tagSize = 16;
    static constexpr int headerSize = 8;
    static constexpr int recordOverhead = nonceSize + tagSize;

    // Receives the file's bytes in order while sealing.
    using Sink = std::function<void(QByteArrayView)>;

    // Throws std::invalid_argument unless `key` has 32 bytes.
    explicit BookCipher(QByteArray key, quint32 chunkSize = defaultChunkSize);
    ~BookCipher();
    BookCipher(const BookCipher &) = delete;
    BookCipher &operator=(const BookCipher &) = delete;

    // Seals a plaintext that arrives in blocks of any size. It holds at most the buffered input
    // plus one record, so a download can be sealed while it arrives.
    class Sealer {
    public:
        Sealer(BookCipher &cipher, Sink sink);
        // Emits the header on the first call. Whole chunks are sealed straight from the block;
        // only a remainder of at most one chunk is kept.
        void append(QByteArrayView block);
        // Seals what is left as the last chunk (possibly empty).
        void finish();
        // The most plaintext the sealer held at once (for measurements).
        qsizetype peakBuffered() const { return m_peak; }

    private:
        void start();

        BookCipher &m_cipher;
        Sink m_sink;
        QByteArray m_header;
        QByteArray m_buffer;
        QByteArray m_record;
        quint64 m_chunk = 0;
        qsizetype m_peak = 0;
        bool m_started = false;
        bool m_finished = false;
    };

    // The whole file for a plaintext in memory.
    QByteArray seal(QByteArrayView plaintext);
    // The same into `file`, whose memory is reused when it is large enough.
    void sealInto(QByteArrayView plaintext, QByteArray &file);
    static qsizetype sealedSize(qsizetype plaintext, quint32 chunkSize = defaultChunkSize);

    // The plaintext of a complete file, decrypted in place over the file's own buffer, so a
    // book never sits in memory twice. Throws BookIntegrityException.
    QByteArray open(QByteArray file);
    // The plaintext of the `size`-byte file that `device` reads from its start. Each record's
    // ciphertext is read straight into the place of its plaintext and decrypted there, while it
    // is still in the processor's cache: the book is neither copied nor held with its framing.
    // Nothing is handed back before every chunk has verified. Throws BookIntegrityException, or
    // BookFileException when the device fails.
    QByteArray open(QIODevice &device, qint64 size);

    static QByteArray header(quint32 chunkSize = defaultChunkSize);
    static QByteArray associatedData(QByteArrayView header, quint64 chunk, bool last);

private:
    // Writes nonce, ciphertext and tag of one chunk to `record`, which has room for
    // plaintext.size() + 28 bytes.
    void sealChunk(QByteArrayView header, quint64 chunk, QByteArrayView plaintext, bool last,
                   char *record);
    void sealChunk(QByteArrayView header, quint64 chunk, QByteArrayView plaintext, bool last,
                   QByteArray &record);
    // Decrypts `length` bytes at `data` into `destination` (at or below `data`, or `data` itself
    // to decrypt in place); false when the tag does not verify.
    bool openChunk(QByteArrayView header, quint64 chunk, bool last, const char *nonce, char *data,
                   qsizetype length, const char *tag, char *destination);

    void emitChunk(Sealer &sealer, QByteArrayView plaintext, bool last);

    struct Context;
    QByteArray m_key;
    quint32 m_chunkSize;
    std::unique_ptr<Context> m_context;
};

}  // namespace halora
