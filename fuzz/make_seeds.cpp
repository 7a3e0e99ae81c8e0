// Writes a few valid book files (small chunks, the fuzzer's key) as a starting corpus.

#include <QDir>
#include <QFile>

#include "storage/book_cipher.h"

int main(int argc, char *argv[]) {
    if (argc != 2)
        return 2;
    const QDir out(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(out.path());
    const QByteArray key(32, '\x07');
    const QList<qsizetype> sizes = {0, 1, 63, 64, 65, 200};
    for (qsizetype size : sizes) {
        halora::BookCipher cipher(key, 64);
        QFile file(out.filePath(QStringLiteral("seed-%1.hlb").arg(size)));
        if (!file.open(QIODevice::WriteOnly))
            return 2;
        file.write(cipher.seal(QByteArray(size, 'p')));
    }
    return 0;
}
