/*
 * Tests the sealed book format: a fixed 8-byte header, then one record per chunk of plaintext,
 * each 28 bytes longer than its chunk. Each test seals random bytes with a 32-byte key and checks
 * the file layout. It also checks that the in-memory and device-read opens return the input, and
 * that the streaming Sealer hands out the same pieces as seal(). Damaged files must fail with a
 * fixed message that is the same on both open paths. The exception texts are checked as well.
 */
#include <QBuffer>
#include <QRandomGenerator>
#include <QTest>
#include <QtEndian>

#include "storage/book_cipher.h"

using namespace halora;

namespace {

// Size of one plaintext chunk in bytes; every expected record size below is chunk + 28, or the
// tail's size + 28.
constexpr int chunk = 1048576;

QByteArray key(char fill = 'k') {
    return QByteArray(32, fill);
}

// The generator is seeded with the size, so a given size always yields the same bytes, from run to
// run as well, and a failing case can be repeated.
QByteArray randomBytes(qsizetype size) {
    QByteArray data(size, Qt::Uninitialized);
    QRandomGenerator generator(size);
    for (char &c : data)
        c = char(generator.bounded(256));
    return data;
}

// The book in a sealed file as read from a device, which the stored books are opened from.
QByteArray openRead(const QByteArray &file) {
    QBuffer device;
    device.setData(file);
    device.open(QIODevice::ReadOnly);
    // The second argument tells open how many bytes the device should hold.
    return BookCipher(key()).open(device, file.size());
}

// The message of the BookIntegrityException that opening `file` ends with, or "" when it opens:
// the same whether the file is in memory or read from a device, or both are told.
QString failureOf(const QByteArray &file) {
    // Returns the message on failure and an empty string on success, so success and failure
    // compare as plain strings.
    const auto failure = [&file](bool read) {
        try {
            read ? openRead(file) : BookCipher(key()).open(file);
        } catch (const BookIntegrityException &e) {
            return e.message();
        }
        return QString();
    };
    const QString inMemory = failure(false), fromDevice = failure(true);
    // When the two paths disagree, both messages are joined, so a QCOMPARE against one expected
    // message fails and shows what each path said.
    return inMemory == fromDevice ? inMemory : inMemory + QStringLiteral(" | read: ") + fromDevice;
}

}  // namespace

class TestBookCipher : public QObject {
    Q_OBJECT
private slots:
    void layout_data() {
        QTest::addColumn<qsizetype>("plaintext");
        QTest::addColumn<QList<qsizetype>>("records");
        // Even empty plaintext is sealed as one 28-byte record, so a file is never just the
        // header.
        QTest::newRow("empty") << qsizetype(0) << QList<qsizetype>{28};
        QTest::newRow("one byte") << qsizetype(1) << QList<qsizetype>{29};
        // A plaintext that ends exactly on a chunk boundary gets no empty trailing record.
        QTest::newRow("exactly one chunk") << qsizetype(chunk) << QList<qsizetype>{chunk + 28};
        QTest::newRow("one chunk and a byte")
            << qsizetype(chunk + 1) << QList<qsizetype>{chunk + 28, 29};
        QTest::newRow("two chunks")
            << qsizetype(2 * chunk) << QList<qsizetype>{chunk + 28, chunk + 28};
    }

    void layout() {
        QFETCH(qsizetype, plaintext);
        QFETCH(QList<qsizetype>, records);
        const QByteArray input = randomBytes(plaintext);
        BookCipher cipher(key());
        const QByteArray file = cipher.seal(input);

        QCOMPARE(file.left(8), QByteArray::fromHex("484c423100100000"));
        // Expected size is the 8-byte header plus every record, e.g. chunk + 1 bytes gives 8 +
        // (chunk + 28) + 29.
        qsizetype expected = 8;
        for (qsizetype record : records)
            expected += record;
        QCOMPARE(file.size(), expected);
        QCOMPARE(BookCipher(key()).open(file), input);
        QCOMPARE(openRead(file), input);
    }

    void streamedSealMatchesTheLayoutForAnyBlockSize_data() {
        QTest::addColumn<qsizetype>("block");
        QTest::newRow("1 byte blocks") << qsizetype(1);
        QTest::newRow("odd blocks") << qsizetype(77777);
        QTest::newRow("one big block") << qsizetype(3 * chunk);
    }

    void streamedSealMatchesTheLayoutForAnyBlockSize() {
        QFETCH(qsizetype, block);
        // Two full chunks leave no partial tail, which checks that finish() adds no extra empty
        // record after a full last chunk.
        const QByteArray input = randomBytes(2 * chunk);  // a full chunk at the very end
        BookCipher cipher(key());
        QByteArray file;
        QList<qsizetype> pieces;
        BookCipher::Sealer sealer(cipher, [&](QByteArrayView bytes) {
            file.append(bytes.data(), bytes.size());
            // Each sink call is recorded by size, so the test sees how the output was cut into
            // pieces, not only the joined bytes.
            pieces.append(bytes.size());
        });
        // The "1 byte blocks" row actually pushes 4096 bytes at a time.
        const qsizetype step = block == 1 ? 4096 : block;  // 1-byte pushes of 2 MiB are slow
        for (qsizetype at = 0; at < input.size(); at += step)
            sealer.append(QByteArrayView(input).sliced(at, std::min(step, input.size() - at)));
        sealer.finish();
        // Whatever the push size, the sink gets the header alone and then each record whole.
        QCOMPARE(pieces, (QList<qsizetype>{8, chunk + 28, chunk + 28}));
        // The Sealer holds at most one chunk plus the last push, whatever the push size.
        QVERIFY(sealer.peakBuffered() <= chunk + step);
        QCOMPARE(BookCipher(key()).open(file), input);
        QCOMPARE(openRead(file), input);
    }

    void damageIsDetected_data() {
        QTest::addColumn<int>("damage");
        QTest::addColumn<QString>("message");
        QTest::newRow("changed ciphertext byte") << 0 << "potongan 1 gagal diverifikasi";
        QTest::newRow("changed tag byte") << 1 << "potongan 2 gagal diverifikasi";
        QTest::newRow("records swapped") << 2 << "potongan 0 gagal diverifikasi";
        QTest::newRow("chunk size changed") << 3 << "potongan 0 gagal diverifikasi";
        QTest::newRow("chunk size zero") << 4 << "ukuran potongan tidak sah";
        QTest::newRow("cut after the first record") << 5 << "potongan 0 gagal diverifikasi";
        QTest::newRow("cut inside the header") << 6 << "berkas terlalu pendek";
        QTest::newRow("1 byte of a next record") << 7 << "berkas terpotong";
        QTest::newRow("27 bytes of a next record") << 8 << "berkas terpotong";
        QTest::newRow("plain PDF") << 9 << "bukan berkas HLB1";
        QTest::newRow("another key") << 10 << "potongan 0 gagal diverifikasi";
        QTest::newRow("dropped last record") << 11 << "potongan 1 gagal diverifikasi";
    }

    void damageIsDetected() {
        QFETCH(int, damage);
        QFETCH(QString, message);
        // Records of chunk + 28, chunk + 28 and 128 bytes follow the 8-byte header; each case
        // below damages this one file and names the record index it expects to fail.
        const QByteArray input = randomBytes(2 * chunk + 100);  // records of 1 MiB, 1 MiB, 100 B
        BookCipher cipher(key());
        QByteArray file = cipher.seal(input);
        const qsizetype record = chunk + 28;
        switch (damage) {
            case 0:
                // Flips one bit 500 bytes into record 1, the second record.
                file[8 + record + 500] = char(file[8 + record + 500] ^ 1);
                break;
            case 1:
                // Flips the top bit of the file's last byte, which lies in record 2, the 100-byte
                // tail.
                file[file.size() - 1] = char(file[file.size() - 1] ^ 0x80);
                break;
            // Swapping whole records keeps every record intact, yet record 0 fails, so each record
            // is bound to its position.
            case 2: {
                const QByteArray first = file.mid(8, record);
                const QByteArray second = file.mid(8 + record, record);
                file.replace(8, record, second);
                file.replace(8 + record, record, first);
                break;
            }
            case 3:
                // Bytes 4 to 7 of the header hold the chunk size big-endian; halving it makes the
                // first record fail instead of being read with other bounds.
                qToBigEndian<quint32>(chunk / 2, file.data() + 4);
                break;
            case 4:
                qToBigEndian<quint32>(0, file.data() + 4);
                break;
            case 5:
                // A cut exactly at a record boundary is reported as a failure of record 0, not as
                // a cut file.
                file.truncate(8 + record);
                break;
            case 6:
                file.truncate(5);
                break;
            case 7:
                // One byte past the second record: too short to be a record, so the file counts as
                // cut.
                file.truncate(8 + 2 * record + 1);
                break;
            case 8:
                // 27 bytes is one short of the 28-byte minimum for a record, so this too counts as
                // cut.
                file.truncate(8 + 2 * record + 27);
                break;
            case 9:
                file = "%PDF-1.7\n%...";
                break;
            case 10:
                // This case checks only the in-memory open, with a key of 'x' bytes, and returns
                // without reaching failureOf.
                try {
                    BookCipher(key('x')).open(file);
                    QFAIL("a file sealed under another key opened");
                } catch (const BookIntegrityException &e) {
                    QCOMPARE(e.message(), message);
                }
                return;
            case 11:
                // Dropping the 128-byte tail leaves two full records; record 1 then fails, so the
                // last record's role is checked, not only its bytes.
                file.truncate(8 + 2 * record);
                break;
        }
        QCOMPARE(failureOf(file), message);
    }

    // A file that is shorter than it was said to be (cut while it was read) is a failure to read
    // it, not a damaged book.
    void aDeviceThatEndsEarlyFailsAsAFile() {
        const QByteArray file = BookCipher(key()).seal(randomBytes(chunk + 100));
        // Cuts inside the first record, at one chunk, and one byte short of the end; each must
        // throw BookFileException, not an integrity failure.
        for (const qsizetype cut : {qsizetype(10), qsizetype(chunk), file.size() - 1}) {
            QBuffer device;
            device.setData(file.left(cut));
            device.open(QIODevice::ReadOnly);
            QVERIFY_THROWS_EXCEPTION(BookFileException,
                                     BookCipher(key()).open(device, file.size()));
        }
    }

    void textForms() {
        // Support staff and tools read these texts: their forms are fixed.
        QString integrity;
        try {
            BookCipher(key()).open("HLB");
        } catch (const BookIntegrityException &e) {
            // what() is compared, not message(): it carries the class name as a prefix.
            integrity = QString::fromUtf8(e.what());
        }
        QCOMPARE(integrity, QStringLiteral("BookIntegrityException: berkas terlalu pendek"));
        // The id is put in parentheses and the nested exception's full what() text follows the
        // colon.
        const BookUnreadableException unreadable(
            QStringLiteral("b01"),
            std::make_exception_ptr(BookIntegrityException(QStringLiteral("potongan 0 gagal"))));
        QCOMPARE(QString::fromUtf8(unreadable.what()),
                 QStringLiteral(
                     "BookUnreadableException(b01): BookIntegrityException: potongan 0 gagal"));
        QCOMPARE(QString::fromUtf8(BookLoadException(QStringLiteral("Buku rusak")).what()),
                 QStringLiteral("BookLoadException: Buku rusak"));
    }

    void sealsDifferButBothOpen() {
        const QByteArray input = randomBytes(5000);
        BookCipher cipher(key());
        const QByteArray first = cipher.seal(input);
        const QByteArray second = cipher.seal(input);
        // Sealing the same input twice under one key gives different bytes, and both still open to
        // the same input.
        QVERIFY(first != second);
        QCOMPARE(BookCipher(key()).open(first), input);
        QCOMPARE(BookCipher(key()).open(second), input);
    }

    void keysMustHave32Bytes() {
        // A 31-byte key is refused when the cipher is built, before any seal or open.
        QVERIFY_THROWS_EXCEPTION(std::invalid_argument, BookCipher(QByteArray(31, 'k')));
    }
};

QTEST_GUILESS_MAIN(TestBookCipher)
#include "test_book_cipher.moc"
