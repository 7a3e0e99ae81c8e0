/*
 * Checks saranKategori, which picks the catalogue categories to offer for a search text, against
 * the four category names built by campus(). Each typed word must match the start of some word in
 * a name, with case and accents ignored. Results keep catalogue order and stop at the given limit.
 */
#include <QJsonObject>
#include <QTest>

#include "presentation/catalogue/controller/saran_kategori.h"

using namespace halora;

// Which campus categories a search text offers.
class TestSaranKategori : public QObject {
    Q_OBJECT

    static QList<KatalogBukuPerpustakaan> campus() {
        // Only "nama" is set, because the tests read nothing else from each entry.
        QList<KatalogBukuPerpustakaan> all;
        for (const char *name :
             {"Pilihan Pustakawan", "Sains dan Teknologi", "Sosial dan Budaya", "Sastra"})
            all.append(KatalogBukuPerpustakaan::fromJson(QJsonObject{{"nama", name}}));
        return all;
    }

private slots:
    void categoryNamesMatchEveryTypedWordAtAWordStart_data() {
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("offered");
        const QStringList none;
        QTest::newRow("one word") << "sast" << QStringList{"Sastra"};
        QTest::newRow("inside a name") << "tekno" << QStringList{"Sains dan Teknologi"};
        // The capital accented O still matches "Sosial", because case and accents are folded
        // before the comparison.
        QTest::newRow("case and accents") << "SÓSIAL" << QStringList{"Sosial dan Budaya"};
        QTest::newRow("two words") << "sos bud" << QStringList{"Sosial dan Budaya"};
        // The surrounding spaces are trimmed, and "dan" matches both names that hold that word, in
        // catalogue order.
        QTest::newRow("a shared word")
            << "  dan " << QStringList{"Sains dan Teknologi", "Sosial dan Budaya"};
        // "astra" sits inside "Sastra" but not at the start of a word, so nothing is offered.
        QTest::newRow("not at a word start") << "astra" << none;
        // Every word must match the same name: "sains" matches only one name and "budaya" only
        // another, so no name qualifies.
        QTest::newRow("one word missing") << "sains budaya" << none;
        QTest::newRow("only spaces") << "   " << none;
        QTest::newRow("punctuation only") << "-" << none;
    }
    void categoryNamesMatchEveryTypedWordAtAWordStart() {
        QFETCH(QString, query);
        QFETCH(QStringList, offered);
        QStringList names;
        // A limit of 4 equals the catalogue size, so only the query narrows the result here.
        for (const KatalogBukuPerpustakaan &kategori : saranKategori(campus(), query, 4))
            names.append(kategori.nama());
        QCOMPARE(names, offered);
    }

    // Three names have a word that begins with "s": the first two in the catalogue's order.
    void noMoreThanTheLimit() {
        QStringList names;
        for (const KatalogBukuPerpustakaan &kategori :
             saranKategori(campus(), QStringLiteral("s"), 2))
            names.append(kategori.nama());
        QCOMPARE(names, (QStringList{"Sains dan Teknologi", "Sosial dan Budaya"}));
    }
};

QTEST_MAIN(TestSaranKategori)
#include "test_saran_kategori.moc"
