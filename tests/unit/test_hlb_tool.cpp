/*
 * Runs the built halora-hlb program as a child process and checks its exit codes, its output and
 * the files it writes. The program's path comes from HALORA_HLB_PATH at compile time. initTestCase
 * writes, once for all tests, one 32-byte key in raw form and again as base64 text, plus a
 * PDF-headed input of just over 3 MiB. All of them go into a temporary folder shared by the tests.
 * run starts the program, waits up to 60 seconds and returns the exit code with the captured
 * stdout and stderr. The tests expect 0 on success, 3 for a damaged or unsealed file and 2 for bad
 * usage.
 */
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Runs the real halora-hlb program.
class TestHlbTool : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const char *name) const { return m_dir.filePath(QLatin1String(name)); }

    // QVERIFY returns only from this helper, so a failed open records the failure but the calling
    // test keeps going.
    void write(const char *name, const QByteArray &content) {
        QFile file(path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
    }

    // Returns an empty array when the file cannot be opened, so a missing output compares as
    // empty.
    QByteArray read(const char *name) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    struct Run {
        int exitCode;
        QByteArray output;
        QByteArray error;
    };

    Run run(const QStringList &arguments) const {
        QProcess process;
        process.start(QStringLiteral(HALORA_HLB_PATH), arguments);
        process.waitForFinished(60000);
        return {process.exitCode(), process.readAllStandardOutput(),
                process.readAllStandardError()};
    }

private slots:
    void initTestCase() {
        write("raw.key", QByteArray(32, '\x07'));
        // Holds the same 32 bytes as raw.key, so sealing with one form and opening with the other
        // must agree.
        write("text.key", QByteArray(32, '\x07').toBase64() + "\n");
        write("book.pdf", "%PDF-1.7\n" + QByteArray(3 * 1048576, 'z'));
    }

    void roundTripWithEitherKeyForm() {
        QCOMPARE(
            run({"seal", "--key", path("raw.key"), path("book.pdf"), path("book.hlb")}).exitCode,
            0);
        // Sealing with the raw key must produce a file that starts with the "HLB1" marker.
        QVERIFY(read("book.hlb").startsWith("HLB1"));
        const Run verified = run({"verify", "--key", path("text.key"), path("book.hlb")});
        QCOMPARE(verified.exitCode, 0);
        QVERIFY(verified.output.contains("intact"));
        QCOMPARE(
            run({"open", "--key", path("text.key"), path("book.hlb"), path("back.pdf")}).exitCode,
            0);
        QCOMPARE(read("back.pdf"), read("book.pdf"));
    }

    void damagedFilesExitWith3AndWriteNothing() {
        QCOMPARE(
            run({"seal", "--key", path("raw.key"), path("book.pdf"), path("book.hlb")}).exitCode,
            0);
        QByteArray damaged = read("book.hlb");
        // Flips the lowest bit of the byte at the midpoint of the sealed file.
        damaged[damaged.size() / 2] = char(damaged[damaged.size() / 2] ^ 1);
        write("damaged.hlb", damaged);
        const Run opened =
            run({"open", "--key", path("raw.key"), path("damaged.hlb"), path("out.pdf")});
        QCOMPARE(opened.exitCode, 3);
        QCOMPARE(opened.error.trimmed(),
                 QByteArray("BookIntegrityException: potongan 1 gagal diverifikasi"));
        // A failed open must not leave a partial output file behind.
        QVERIFY(!QFile::exists(path("out.pdf")));
        // Verifying the plain, unsealed PDF is treated like damage and also exits with 3.
        QCOMPARE(run({"verify", "--key", path("raw.key"), path("book.pdf")}).exitCode, 3);
    }

    void badUsageExitsWith2_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("nothing") << QStringList();
        QTest::newRow("unknown command") << QStringList{"burn", "--key", "k", "in"};
        QTest::newRow("missing output") << QStringList{"open", "--key", "k", "in"};
        QTest::newRow("short key") << QStringList{"verify", "--key", "book.pdf", "book.pdf"};
        QTest::newRow("missing input") << QStringList{"verify", "--key", "raw.key", "nothing.hlb"};
    }

    void badUsageExitsWith2() {
        QFETCH(QStringList, arguments);
        // Any argument containing a dot is taken as a file in the temporary folder; "k" and "in"
        // stay as given.
        for (QString &argument : arguments) {
            if (argument.contains(QLatin1Char('.')))
                argument = m_dir.filePath(argument);
        }
        const Run result = run(arguments);
        QCOMPARE(result.exitCode, 2);
        // Each bad-usage row must also print something to stderr.
        QVERIFY(!result.error.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestHlbTool)
#include "test_hlb_tool.moc"
