// Measures the encrypted book format against a plain AES-256-GCM loop over the same buffers in
// the same run, and the memory that sealing and reading hold.

#include <openssl/evp.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "storage/book_cipher.h"
#include "storage/book_key_provider.h"
#include "storage/encrypted_book_store.h"
#include "support/await_task.h"

using namespace halora;

namespace {

// MiB is the size of each update in the raw loop and the unit of the book sizes below.
constexpr qsizetype MiB = 1024 * 1024;
// A 32-byte key, as AES-256 needs. The raw loop, every BookCipher and FixedKey all use it, so both
// sides of each comparison encrypt with one key.
const QByteArray benchKey(32, '\x11');

// Every byte is written, so the buffer's pages are touched before any clock starts.
QByteArray filled(qsizetype size) {
    QByteArray data(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        data[i] = char((i * 131) ^ (i >> 9));
    return data;
}

// The anchor: one context, the same key, 1 MiB updates over the whole buffer.
double rawSeconds(const QByteArray &input, QByteArray &output, bool encrypt) {
    EVP_CIPHER_CTX *context = EVP_CIPHER_CTX_new();
    const unsigned char iv[12] = {};
    const auto *key = reinterpret_cast<const unsigned char *>(benchKey.constData());
    // Resizing happens before the clock starts, so allocating the output is not counted.
    output.resize(input.size());
    QElapsedTimer timer;
    timer.start();
    // The clock includes the cipher's setup, since it starts just before the init call.
    encrypt ? EVP_EncryptInit_ex(context, EVP_aes_256_gcm(), nullptr, key, iv)
            : EVP_DecryptInit_ex(context, EVP_aes_256_gcm(), nullptr, key, iv);
    int written = 0;
    // For a 200 MiB input this makes 200 updates of 1 MiB. The min on the next line shortens the
    // last piece when the size is not a whole number of MiB.
    for (qsizetype at = 0; at < input.size(); at += MiB) {
        const int piece = int(std::min(MiB, input.size() - at));
        auto *out = reinterpret_cast<unsigned char *>(output.data() + at);
        const auto *in = reinterpret_cast<const unsigned char *>(input.constData() + at);
        encrypt ? EVP_EncryptUpdate(context, out, &written, in, piece)
                : EVP_DecryptUpdate(context, out, &written, in, piece);
    }
    const double seconds = timer.nsecsElapsed() / 1e9;
    EVP_CIPHER_CTX_free(context);
    return seconds;
}

// Runs `work` `runs` times and keeps the fastest run, so a slow run caused by other load is
// dropped. The start value of 1e9 is replaced by any real run; with zero runs it is returned as
// is.
template <class Work>
double best(int runs, Work work) {
    double fastest = 1e9;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer timer;
        timer.start();
        work();
        fastest = std::min(fastest, timer.nsecsElapsed() / 1e9);
    }
    return fastest;
}

// Returns the number after `field` in /proc/self/status, in kB. For example, "VmHWM:   20480 kB"
// gives 20480. It returns -1 if the file cannot be opened or the field is missing.
qint64 statusKiB(const char *field) {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qsizetype(std::strlen(field)))
                .trimmed()
                .split(' ')
                .first()
                .toLongLong();
    }
    return -1;
}

// On Linux, writing 5 to clear_refs resets the peak resident size (VmHWM) to the current size. The
// read below then shows only its own peak.
void resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

// Hands the store the bench key, so the stored file can be compared with the raw loop's
// decryption.
class FixedKey : public BookKeyProvider {
public:
    halora::Task<QByteArray> obtainKey() override { co_return QByteArray(benchKey); }
};

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    const int runs = 3;

    // Seal and open of a 200 MiB book, single thread.
    {
        const QByteArray book = filled(200 * MiB);
        QByteArray scratch;
        const double rawSeal = best(runs, [&] { rawSeconds(book, scratch, true); });
        // Like the raw loop, sealing writes into memory that was touched before.
        QByteArray sealed;
        // This unmeasured first seal also sets the size used for `streamed`.
        BookCipher(benchKey).sealInto(book, sealed);
        const double seal = best(runs, [&] { BookCipher(benchKey).sealInto(book, sealed); });
        // Streamed as a download arrives, in 64 KiB blocks, into a reused buffer.
        QByteArray streamed(sealed.size(), '\0');
        const double streamSeal = best(runs, [&] {
            BookCipher cipher(benchKey);
            qsizetype at = 0;
            // Each record is copied into `streamed` at a running offset. This only fits because
            // `streamed` was sized to the whole sealed output.
            BookCipher::Sealer sealer(cipher, [&](QByteArrayView bytes) {
                std::memcpy(streamed.data() + at, bytes.data(), size_t(bytes.size()));
                at += bytes.size();
            });
            // 200 MiB in 64 KiB slices gives 3,200 appends. `sliced(from, 64 * 1024)` stays in
            // range only because the book is a whole number of 64 KiB blocks.
            for (qsizetype from = 0; from < book.size(); from += 64 * 1024)
                sealer.append(QByteArrayView(book).sliced(from, 64 * 1024));
            sealer.finish();
        });
        // Open decrypts in place over the file's buffer; the copy it works on is made (and its
        // pages touched) before the clock starts. Raw and open alternate, so that a change in
        // the machine's speed affects both alike.
        QList<double> openRatios;
        double rawOpen = 1e9;
        double open = 1e9;
        QByteArray opened;
        // Six rounds. Each one times the raw decrypt and then open, so both see the same state of
        // the machine.
        for (int i = 0; i < 2 * runs; ++i) {
            const double raw = rawSeconds(sealed, scratch, false);
            QByteArray copy(sealed.constData(), sealed.size());
            QElapsedTimer timer;
            timer.start();
            opened = BookCipher(benchKey).open(std::move(copy));
            const double seconds = timer.nsecsElapsed() / 1e9;
            rawOpen = std::min(rawOpen, raw);
            open = std::min(open, seconds);
            // A ratio of 100 means open ran as fast as raw AES-GCM; below 100 it was slower.
            openRatios.append(100 * raw / seconds);
        }
        // This check runs after timing, so comparing the buffers costs no measured time.
        if (opened != book)
            std::printf("!! open did not give back the book\n");
        const double gb = book.size() / 1e9;
        std::printf(
            "seal 200 MiB: %.2f GB/s, raw AES-GCM %.2f GB/s, ratio %.0f %% (goal >= 90 %%)\n",
            gb / seal, gb / rawSeal, 100 * rawSeal / seal);
        std::printf("seal 200 MiB streamed in 64 KiB blocks: %.2f GB/s, ratio %.0f %%\n",
                    gb / streamSeal, 100 * rawSeal / streamSeal);
        // With six ratios, index 3 is the upper of the two middle values.
        std::sort(openRatios.begin(), openRatios.end());
        std::printf(
            "open 200 MiB in memory: %.2f GB/s, raw AES-GCM %.2f GB/s; ratio of each round "
            "%.0f / %.0f / %.0f %% (min / median / max)\n",
            gb / open, gb / rawOpen, openRatios.first(), openRatios[openRatios.size() / 2],
            openRatios.last());
    }

    // Sealing a download: what the sealer holds, whatever the book's size.
    {
        const QByteArray block = filled(64 * 1024);
        BookCipher cipher(benchKey);
        qsizetype largestRecord = 0;
        BookCipher::Sealer sealer(cipher, [&](QByteArrayView bytes) {
            largestRecord = std::max(largestRecord, bytes.size());
        });
        // 3,200 blocks of 64 KiB, the same 200 MiB as above.
        for (int i = 0; i < 200 * 16; ++i)
            sealer.append(block);
        sealer.finish();
        // The largest record counts on top of what the sealer buffers, because the callback
        // receives it while the sealer's buffer is still held. The total is shown both in MiB and
        // in chunks of `defaultChunkSize`.
        const qsizetype held = sealer.peakBuffered() + largestRecord;
        std::printf(
            "sealing a 200 MiB download in 64 KiB blocks: peak held %.2f MiB = %.2f chunks"
            " (goal <= 2 chunks)\n",
            held / double(MiB), held / double(BookCipher::defaultChunkSize));
    }

    // Reading a stored 100 MiB book from the disk's cache: its speed against raw AES-GCM over the
    // file in memory, rounds alternating, then the peak memory above the process baseline.
    {
        QTemporaryDir dir;
        FixedKey keys;
        // The store keeps its files in the temporary folder, which is removed when `dir` goes out
        // of scope.
        EncryptedBookStore store(keys, [&] { return dir.path(); });
        {
            // The inner scope ends the bench's own hold on the 100 MiB plaintext before any read
            // is measured.
            std::shared_ptr<ByteSource> source =
                std::make_shared<BufferByteSource>(filled(100 * MiB), 4 * MiB);
            awaitTask(store.save(QStringLiteral("bench"), std::move(source)));
        }
        QFile stored(store.fileFor(QStringLiteral("bench")));
        stored.open(QIODevice::ReadOnly);
        // The raw loop runs over the stored file's exact bytes, so both sides of the ratio process
        // the same length.
        const QByteArray file = stored.readAll();
        QByteArray scratch;
        QList<double> speeds, ratios;
        // Seven rounds, an odd count, so index 3 after sorting is the true median.
        for (int i = 0; i < 2 * runs + 1; ++i) {
            const double raw = rawSeconds(file, scratch, false);
            QElapsedTimer timer;
            timer.start();
            const QByteArray book = awaitTask(store.read(QStringLiteral("bench")));
            const double seconds = timer.nsecsElapsed() / 1e9;
            // Speed is taken over the file's size, which is the count of bytes the read has to
            // unseal.
            speeds.append(file.size() / 1e9 / seconds);
            ratios.append(100 * raw / seconds);
        }
        std::sort(speeds.begin(), speeds.end());
        std::sort(ratios.begin(), ratios.end());
        std::printf(
            "read and unseal a stored 100 MiB book: %.2f / %.2f / %.2f GB/s (min / median / max, "
            "goal >= 1.5 in every round); of raw AES-GCM in memory %.0f / %.0f / %.0f %%\n",
            speeds.first(), speeds[speeds.size() / 2], speeds.last(), ratios.first(),
            ratios[ratios.size() / 2], ratios.last());

        // The baseline is taken before the peak is reset, so the difference covers only the read
        // below.
        const qint64 baseline = statusKiB("VmRSS:");
        resetPeak();
        qint64 size = 0;
        {
            // The book lives only inside this scope. VmHWM still records the peak after the book
            // is freed.
            const QByteArray book = awaitTask(store.read(QStringLiteral("bench")));
            size = book.size();
        }
        const qint64 peak = statusKiB("VmHWM:");
        // The difference is in KiB, so it is multiplied by 1024 to compare with the book's bytes.
        // For example, a rise of 112,640 KiB over a 104,857,600-byte book gives 1.10.
        const double ratio = (peak - baseline) * 1024.0 / double(size);
        std::printf(
            "read of a 100 MiB book: peak %.1f MiB above baseline = %.2f x the book"
            " (goal <= 1.10)\n",
            (peak - baseline) / 1024.0, ratio);
    }
    return 0;
}
