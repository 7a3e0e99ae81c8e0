// halora-hlb seal|open|verify --key KEYFILE IN [OUT]
//
// KEYFILE holds the 32-byte book key as raw bytes or as its Base64 text. Exit codes: 0 success,
// 2 bad usage or unreadable files, 3 a damaged book file (the reason on standard error).

#include <QCoreApplication>
#include <QFile>
#include <QSaveFile>
#include <cstdio>
#include <optional>

#include "storage/book_cipher.h"

using halora::BookCipher;

namespace {

// Successful runs exit with 0; these are the two failure codes.
constexpr int usageError = 2;
constexpr int integrityError = 3;

int usage() {
    std::fprintf(stderr,
                 "usage: halora-hlb seal --key KEYFILE IN OUT\n"
                 "       halora-hlb open --key KEYFILE IN OUT\n"
                 "       halora-hlb verify --key KEYFILE IN\n");
    return usageError;
}

// Unreadable or unwritable files share the bad-usage exit code 2.
int failure(const QString &message) {
    std::fprintf(stderr, "halora-hlb: %s\n", qPrintable(message));
    return usageError;
}

std::optional<QByteArray> readAll(const QString &path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

// A file of exactly keySize bytes is taken as the raw key before any decoding is tried. Otherwise
// its trimmed text must be valid Base64 that decodes to exactly keySize bytes, and anything else
// gives nullopt.
std::optional<QByteArray> readKey(const QString &path) {
    const auto content = readAll(path);
    if (!content)
        return std::nullopt;
    if (content->size() == BookCipher::keySize)
        return content;
    const auto decoded =
        QByteArray::fromBase64Encoding(content->trimmed(), QByteArray::AbortOnBase64DecodingErrors);
    if (decoded && decoded.decoded.size() == BookCipher::keySize)
        return decoded.decoded;
    return std::nullopt;
}

// Writes OUT through a temporary file, so a failure never leaves a partial OUT behind.
bool writeAll(const QString &path, const QByteArray &content) {
    QSaveFile file(path);
    // QSaveFile replaces OUT only in commit, after every byte has been written; a short write
    // returns false before commit.
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() &&
           file.commit();
}

}  // namespace

int main(int argc, char *argv[]) {
    QCoreApplication application(argc, argv);
    // Dropping the program name leaves the command, "--key", KEYFILE, IN and, for seal and open,
    // OUT at indices 0 to 4.
    QStringList arguments = application.arguments().mid(1);
    // The size is checked before indexing, so fewer than four arguments never reach arguments[1].
    if (arguments.size() < 4 || arguments[1] != QLatin1String("--key"))
        return usage();
    const QString command = arguments[0];
    const QString keyPath = arguments[2];
    const QString input = arguments[3];
    const bool needsOutput = command == QLatin1String("seal") || command == QLatin1String("open");
    if (command != QLatin1String("verify") && !needsOutput)
        return usage();
    // seal and open need exactly five arguments and verify exactly four; extra arguments are
    // rejected.
    if (arguments.size() != (needsOutput ? 5 : 4))
        return usage();

    // The key is read and checked before the input file, so a bad key is reported first.
    const auto key = readKey(keyPath);
    if (!key)
        return failure(
            QStringLiteral("%1 does not hold a 32-byte key (raw or Base64)").arg(keyPath));
    auto content = readAll(input);
    if (!content)
        return failure(QStringLiteral("cannot read %1").arg(input));

    BookCipher cipher(*key);
    if (command == QLatin1String("seal")) {
        if (!writeAll(arguments[4], cipher.seal(*content)))
            return failure(QStringLiteral("cannot write %1").arg(arguments[4]));
        return 0;
    }
    QByteArray plaintext;
    // open and verify both decrypt the whole book. A damaged book throws BookIntegrityException,
    // which becomes exit code 3 with its reason.
    try {
        plaintext = cipher.open(std::move(*content));
    } catch (const halora::BookIntegrityException &e) {
        std::fprintf(stderr, "%s\n", e.what());
        return integrityError;
    }
    if (needsOutput && !writeAll(arguments[4], plaintext))
        return failure(QStringLiteral("cannot write %1").arg(arguments[4]));
    // verify writes nothing; it prints the plaintext size on standard output instead.
    if (!needsOutput)
        std::printf("%s: intact, %lld bytes of plaintext\n", qPrintable(input),
                    static_cast<long long>(plaintext.size()));
    return 0;
}
