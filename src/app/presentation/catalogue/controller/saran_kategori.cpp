/*
 * Matches category names against typed words by prefix, after words() has folded case and accents
 * on both sides.
 */
#include "presentation/catalogue/controller/saran_kategori.h"

#include <QRegularExpression>

namespace halora {

namespace {

// Lower case without accents, split into words of letters and digits.
QStringList words(const QString &text) {
    QString plain;
    // Decomposing first turns "É" into "E" plus a non-spacing mark, which is dropped, so "eko"
    // matches "Ékonomi".
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            plain.append(c.toLower());
    }
    static const QRegularExpression separator(QStringLiteral("[^\\p{L}\\p{N}]+"));
    return plain.split(separator, Qt::SkipEmptyParts);
}

}  // namespace

QList<KatalogBukuPerpustakaan> saranKategori(const QList<KatalogBukuPerpustakaan> &semua,
                                             const QString &query, int batas) {
    const QStringList typed = words(query);
    QList<KatalogBukuPerpustakaan> found;
    // Text with no letters or digits, like " -- ", suggests nothing.
    if (typed.isEmpty())
        return found;
    for (const KatalogBukuPerpustakaan &kategori : semua) {
        // The loop stops at batas; a batas of zero or less gives no suggestions.
        if (found.size() >= batas)
            break;
        const QStringList name = words(kategori.nama());
        const bool matches = std::all_of(typed.cbegin(), typed.cend(), [&name](const QString &w) {
            return std::any_of(name.cbegin(), name.cend(),
                               [&w](const QString &n) { return n.startsWith(w); });
        });
        if (matches)
            found.append(kategori);
    }
    return found;
}

}  // namespace halora
