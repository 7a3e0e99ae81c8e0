/*
 * Checks how schema-driven records read service replies and write them back. Rows either pass a
 * reply through readRecord with a chosen schema variant and inspect the toJson result, or expect a
 * RecordError. The cases cover which JSON kinds each field accepts, and how strict and lenient
 * number fields differ. They also show that whole numbers keep their exact 64-bit value, and that
 * written-back records can be read again by every variant. Feature records fall back to default
 * text and zeros. json() parses fixtures, reader<R>() binds a record type to a schema, and
 * tryRead() turns a rejection into an empty optional.
 */
#include <QJsonDocument>
#include <QTest>
#include <limits>

#include "api/records/feature_records.h"
#include "api/records/field_rules.h"

using namespace halora;

namespace {

// Parses a fixture into an object. qFatal stops the whole run on a malformed fixture, so a typo
// cannot pass as a "fails" row.
QJsonObject json(const char *text) {
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError)
        qFatal("bad fixture: %s", text);
    return document.object();
}

// Reads `text` and returns the record written back, or nothing when the reader rejects it.
using Reader = std::function<QJsonObject(const QJsonObject &)>;

// Reads with readRecord against `variant` and immediately writes the record back with toJson, so
// rows compare normalised values rather than the raw reply. The lambda keeps `variant` by
// reference.
template <class R>
Reader reader(const Schema &variant = R::schema()) {
    return
        [&variant](const QJsonObject &object) { return readRecord<R>(object, variant).toJson(); };
}

// Only RecordError counts as a rejection; any other exception escapes and fails the test.
std::optional<QJsonObject> tryRead(const Reader &read, const char *text) {
    try {
        return read(json(text));
    } catch (const RecordError &) {
        return std::nullopt;
    }
}

}  // namespace

// Registers Reader with the meta-type system so it can be a QTest data column.
Q_DECLARE_METATYPE(Reader)

class TestApiRecords : public QObject {
    Q_OBJECT
private slots:
    // Each row: a reader, a reply, and the member (dotted path) expected after writing it back,
    // or "fails" when the reply must be rejected.
    void kindsAndLeniency_data() {
        QTest::addColumn<Reader>("read");
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QJsonValue>("expected");
        // A sentinel for "expected" that marks rows where the reply must be rejected; it is
        // compared by value in kindsAndLeniency.
        const QJsonValue fails(QStringLiteral("fails"));
        // Null rows rely on toJson writing an absent member as JSON null; a key that was not
        // written at all would read as undefined and compare unequal.
        const QJsonValue null(QJsonValue::Null);

        // The same BukuPerpustakaan type read under different schemas accepts different replies.
        // For example, a text page count fails a list item but reads as 12 in a loan, and an
        // object remark is kept by a list item but refused by the full variant.
        const Reader listItem = reader<BukuPerpustakaan>(variant::bukuPerpustakaanListItem());
        const Reader loan = reader<ModelPinjam>();
        const Reader full = reader<BukuPerpustakaan>(variant::bukuPerpustakaanFull());
        const Reader wishlist = reader<BukuPerpustakaan>(variant::bukuPerpustakaanInWishlist());

        QTest::newRow("text page count fails a list item")
            << listItem << QByteArray(R"({"buku":{"jumlahHalaman":"12"}})") << "" << fails;
        QTest::newRow("text page count is read from a loan")
            << loan << QByteArray(R"({"bukuPerpust":{"buku":{"jumlahHalaman":"12"}}})")
            << "bukuPerpust.buku.jumlahHalaman" << QJsonValue(12);
        // Text "2.9" in a loan count is truncated to 2, not rounded.
        QTest::newRow("decimal text count in a loan is truncated")
            << loan << QByteArray(R"({"bukuPerpust":{"jumlahSiapPinjam":"2.9"}})")
            << "bukuPerpust.jumlahSiapPinjam" << QJsonValue(2);
        QTest::newRow("a decimal is not a whole number")
            << listItem << QByteArray(R"({"jumlahSoftCopy":1.5})") << "" << fails;
        QTest::newRow("a number as title fails")
            << listItem << QByteArray(R"({"buku":{"judul":5}})") << "" << fails;
        QTest::newRow("text as flag fails")
            << listItem << QByteArray(R"({"isPin":"true"})") << "" << fails;
        QTest::newRow("a nested record must be an object")
            << listItem << QByteArray(R"({"buku":"x"})") << "" << fails;
        QTest::newRow("null and missing leave fields absent")
            << listItem << QByteArray(R"({"buku":null,"id":null})") << "buku" << null;
        QTest::newRow("a bad date fails")
            << listItem << QByteArray(R"({"createdAt":"kemarin"})") << "" << fails;
        QTest::newRow("an unreadable availability date is absent")
            << full << QByteArray(R"({"pinjamTersediaLagi":"besok"})") << "pinjamTersediaLagi"
            << null;
        QTest::newRow("a number as availability date fails")
            << full << QByteArray(R"({"pinjamTersediaLagi":5})") << "" << fails;
        // The wishlist variant neither reads "peringatan" nor checks "katalogBukuPerpustakaan", so
        // the stray number 1 does not make the reply fail.
        QTest::newRow("members a reply does not carry are not read")
            << wishlist << QByteArray(R"({"buku":{"peringatan":"ya"},"katalogBukuPerpustakaan":1})")
            << "buku.peringatan" << null;
        QTest::newRow("any-kind members keep their value")
            << listItem << QByteArray(R"({"buku":{"keterangan":{"a":1}}})") << "buku.keterangan.a"
            << QJsonValue(1);
        QTest::newRow("the holding reply wants a text remark")
            << full << QByteArray(R"({"buku":{"keterangan":{"a":1}}})") << "" << fails;
        QTest::newRow("list entries must be objects")
            << reader<WishlistAll>() << QByteArray(R"({"listWishlist":[1]})") << "" << fails;
        // A missing payload is written back as an empty list, not as null.
        QTest::newRow("a page without payload is empty")
            << reader<ModelAllBukuPerpustakaan>() << QByteArray(R"({"totalData":0})") << "payload"
            << QJsonValue(QJsonArray());
        QTest::newRow("paging counts must be whole numbers")
            << reader<ModelAllSewa>() << QByteArray(R"({"totalPage":"2"})") << "" << fails;
        // nextPage accepts any kind in the rental history but must be a whole number in the
        // holding list, as the next row shows.
        QTest::newRow("nextPage may be anything in the history")
            << reader<ModelAllSewa>() << QByteArray(R"({"nextPage":"2"})") << "nextPage"
            << QJsonValue(QStringLiteral("2"));
        QTest::newRow("but not in the holding list")
            << reader<ModelAllBukuPerpustakaan>() << QByteArray(R"({"nextPage":"2"})") << ""
            << fails;
        // Lenient price text "15000.00" becomes the whole number 15000.
        QTest::newRow("lenient price text")
            << reader<PaketToken>() << QByteArray(R"({"harga":"15000.00","jumlahToken":"100.5"})")
            << "harga" << QJsonValue(15000);
        // A lenient token count keeps its fraction: "100.5" becomes 100.5.
        QTest::newRow("lenient tokens keep their fraction")
            << reader<PaketToken>() << QByteArray(R"({"jumlahToken":"100.5"})") << "jumlahToken"
            << QJsonValue(100.5);
        QTest::newRow("unreadable lenient number is absent")
            << reader<Topup>() << QByteArray(R"({"harga":"gratis"})") << "harga" << null;
        QTest::newRow("top-up texts must be text")
            << reader<Topup>() << QByteArray(R"({"status":1})") << "" << fails;
        QTest::newRow("statistics counts must be numbers")
            << reader<StatistikKategori>() << QByteArray(R"({"listData":[{"jumlah":"3"}]})") << ""
            << fails;
        QTest::newRow("rental price is lenient")
            << reader<ModelSewa>() << QByteArray(R"({"hargaSewa":"500"})") << "hargaSewa"
            << QJsonValue(500);
        QTest::newRow("collection page count is strict")
            << reader<ModelKoleksi>()
            << QByteArray(R"({"payload":[{"bukuAnggota":{"jumlahHalaman":"9"}}]})") << "" << fails;
        QTest::newRow("rental page count is lenient")
            << reader<ModelSewa>() << QByteArray(R"({"bukuAnggota":{"jumlahHalaman":"9"}})")
            << "bukuAnggota.jumlahHalaman" << QJsonValue(9);
        // Numeric interest categories are turned into text, so [1,"Sains"] is written back as
        // ["1","Sains"].
        QTest::newRow("interest categories become text")
            << reader<AuthProfile>() << QByteArray(R"({"kategoriMinat":[1,"Sains"]})")
            << "kategoriMinat"
            << QJsonValue(QJsonArray{QStringLiteral("1"), QStringLiteral("Sains")});
        QTest::newRow("missing interest categories stay absent")
            << reader<AuthProfile>() << QByteArray(R"({})") << "kategoriMinat" << null;
        QTest::newRow("the login user reads its library")
            << reader<AuthLogin>()
            << QByteArray(
                   R"({"user":{"id":"u1","role":{"nama":"Anggota"},"perpustakaan":{"id":"p1"}},"token":{"accessToken":"a","refreshToken":"r"}})")
            << "user.perpustakaan.id" << QJsonValue(QStringLiteral("p1"));
        QTest::newRow("reading status pages are whole numbers")
            << reader<StatusPoinMembaca>() << QByteArray(R"({"halamanDibaca":[1,"2"]})") << ""
            << fails;
    }

    // Walks the dotted path one key at a time. A non-object step becomes an empty object, so a
    // missing member ends as undefined and fails the comparison.
    void kindsAndLeniency() {
        QFETCH(Reader, read);
        QFETCH(QByteArray, reply);
        QFETCH(QString, path);
        QFETCH(QJsonValue, expected);
        const std::optional<QJsonObject> written = tryRead(read, reply.constData());
        // The "fails" sentinel is recognised before the path is used, because those rows have no
        // written record to walk.
        if (expected == QJsonValue(QStringLiteral("fails"))) {
            QVERIFY2(!written, reply.constData());
            return;
        }
        QVERIFY2(written, reply.constData());
        QJsonValue at = *written;
        for (const QString &key : path.split(QLatin1Char('.')))
            at = at.toObject().value(key);
        QCOMPARE(at, expected);
    }

    // Each row: a member "n" as the reply writes it, what a strict and a lenient whole-number
    // member read (null when the strict one fails and the lenient one is absent), and the text a
    // text list makes of it. Whole numbers written out keep every digit, past the 2^53 of a
    // double; numbers a 64-bit integer cannot hold fail like text would. (NaN and 1e400 are not
    // JSON: the parser refuses them.)
    void wholeNumbersStayInRange_data() {
        // The number is spliced in raw, so quoted rows test text and unquoted rows test JSON
        // numbers.
        QTest::addColumn<QByteArray>("number");
        QTest::addColumn<QVariant>("strict");
        QTest::addColumn<QVariant>("lenient");
        QTest::addColumn<QString>("text");
        const QVariant none;
        // Wraps values as qint64 so they compare equal to what asVariant builds from the readers'
        // results.
        const auto whole = [](qint64 value) { return QVariant(value); };

        // A double far outside 64-bit range is refused by both integer readers, and the text list
        // writes it in short form, "1e+30".
        QTest::newRow("1e30") << QByteArray("1e30") << none << none << "1e+30";
        QTest::newRow("-1e30") << QByteArray("-1e30") << none << none << "-1e+30";
        QTest::newRow("9.3e18 is past 2^63") << QByteArray("9.3e18") << none << none << "9.3e+18";
        // 9.2e18 is below 2^63, so both readers give the exact integer and the text list writes
        // all its digits.
        QTest::newRow("9.2e18 fits") << QByteArray("9.2e18") << whole(9200000000000000000)
                                     << whole(9200000000000000000) << "9200000000000000000";
        QTest::newRow("2^53") << QByteArray("9007199254740992") << whole(9007199254740992)
                              << whole(9007199254740992) << "9007199254740992";
        // 2^53 + 1 is the first integer a double cannot hold; keeping its last digit shows that
        // the value is not passed through a double.
        QTest::newRow("2^53 + 1 keeps its last digit")
            << QByteArray("9007199254740993") << whole(9007199254740993) << whole(9007199254740993)
            << "9007199254740993";
        QTest::newRow("largest 64-bit")
            << QByteArray("9223372036854775807") << whole(std::numeric_limits<qint64>::max())
            << whole(std::numeric_limits<qint64>::max()) << "9223372036854775807";
        QTest::newRow("smallest 64-bit")
            << QByteArray("-9223372036854775808") << whole(std::numeric_limits<qint64>::min())
            << whole(std::numeric_limits<qint64>::min()) << "-9223372036854775808";
        // One past the 64-bit maximum is no longer an integer for the parser: both readers refuse
        // it, and the text list writes the double's short form.
        QTest::newRow("one past the largest")
            << QByteArray("9223372036854775808") << none << none << "9.22337e+18";
        QTest::newRow("a big integer")
            << QByteArray("99999999999999999999") << none << none << "1e+20";
        // The strict reader refuses a fraction, the lenient one truncates -2.5 toward zero to -2,
        // and the text list keeps "-2.5".
        QTest::newRow("a decimal") << QByteArray("-2.5") << none << whole(-2) << "-2.5";
        // The strict reader refuses any text. The lenient one parses text that fits in 64 bits,
        // but not an oversized integer or exponent text. The text list keeps the text exactly as
        // sent.
        QTest::newRow("big integer as text")
            << QByteArray(R"("99999999999999999999")") << none << none << "99999999999999999999";
        QTest::newRow("1e30 as text") << QByteArray(R"("1e30")") << none << none << "1e30";
        QTest::newRow("largest 64-bit as text")
            << QByteArray(R"("9223372036854775807")") << none
            << whole(std::numeric_limits<qint64>::max()) << "9223372036854775807";
    }

    // Each row reads a bare member and a one-element list through five schemas: strict, lenient,
    // raw number, integer list and text list.
    void wholeNumbersStayInRange() {
        QFETCH(QByteArray, number);
        QFETCH(QVariant, strict);
        QFETCH(QVariant, lenient);
        QFETCH(QString, text);
        const QJsonObject reply = json(("{\"n\":" + number + "}").constData());
        const QJsonObject replyList = json(("{\"n\":[" + number + "]}").constData());
        // Each Record keeps a pointer to its schema, so the schemas below are static and stay
        // alive for the whole run.
        const auto read = [](const Schema &schema, const QJsonObject &object) {
            return Record(schema.read(object), &schema);
        };
        const auto asVariant = [](std::optional<qint64> value) {
            return value ? QVariant(*value) : QVariant();
        };

        static const Schema strictSchema{field::whole("n")};
        static const Schema lenientSchema{field::lenient("n")};
        static const Schema numberSchema{field::number("n")};
        static const Schema intListSchema{field::of("n", Kind::IntList)};
        static const Schema textListSchema{field::of("n", Kind::TextList)};

        // A null strict value means the strict reader and the integer list must both throw.
        if (strict.isNull()) {
            QVERIFY_THROWS_EXCEPTION(RecordError, read(strictSchema, reply));
            QVERIFY_THROWS_EXCEPTION(RecordError, read(intListSchema, replyList));
        } else {
            QCOMPARE(asVariant(read(strictSchema, reply).integer(QStringLiteral("n"))), strict);
            // The normal form keeps the exact value too, not a double near it.
            QCOMPARE(QVariant(read(strictSchema, reply).value(QStringLiteral("n")).toInteger()),
                     strict);
            QCOMPARE(read(intListSchema, replyList).integers(QStringLiteral("n")),
                     QList<qint64>{strict.toLongLong()});
        }
        // A lenient member that cannot be read is left absent rather than rejected, so has() must
        // match whether the row expects a value.
        const Record lenientRecord = read(lenientSchema, reply);
        QCOMPARE(lenientRecord.has(QStringLiteral("n")), !lenient.isNull());
        QCOMPARE(asVariant(lenientRecord.integer(QStringLiteral("n"))), lenient);
        // A number kept as it came is truncated on reading, or unreadable when out of range.
        if (!number.startsWith('"'))
            QCOMPARE(asVariant(read(numberSchema, reply).integer(QStringLiteral("n"))), lenient);
        // Every row, numeric or text, is written into the text list as the expected string.
        QCOMPARE(read(textListSchema, replyList).texts(QStringLiteral("n")), QStringList{text});
    }

    // The loan reply uses text counts, an offset date and an object remark.
    // bukuPerpust()->toJson() must be accepted by all four variants, including the list item,
    // which refuses text page counts. The written record therefore carries "120" as the number 120
    // and an absent availability date as an explicit null.
    void toJsonIsReadableByEveryVariant() {
        const ModelPinjam loan = ModelPinjam::fromJson(json(R"({"bukuPerpust":{
            "id":"bp1","jumlahSoftCopy":"3","createdAt":"2024-05-01T10:00:00+07:00",
            "perpustakaan":{"id":"p1","deskripsi":{"x":1}},
            "katalogBukuPerpustakaan":{"id":"k1","deletedAt":null},
            "buku":{"id":"b1","judul":"Laut","jumlahHalaman":"120","hargaSewa":2.5,
                    "promo":{"jumlah":"10","mulaiPromo":"2024-05-01T00:00:00Z"},
                    "penerbit":{"nama":"Gramedia","isAktif":true}}}})"));
        const QJsonObject written = loan.bukuPerpust()->toJson();
        QVERIFY(written.contains(QStringLiteral("pinjamTersediaLagi")));
        QVERIFY(written.value(QStringLiteral("pinjamTersediaLagi")).isNull());
        for (const Schema *variant :
             {&variant::bukuPerpustakaanListItem(), &variant::bukuPerpustakaanInWishlist(),
              &variant::bukuPerpustakaanInLoan(), &variant::bukuPerpustakaanFull()}) {
            const BukuPerpustakaan again = readRecord<BukuPerpustakaan>(written, *variant);
            QCOMPARE(again.buku()->judul(), QStringLiteral("Laut"));
            QCOMPARE(again.buku()->jumlahHalaman(), 120);
            QCOMPARE(again.jumlahSoftCopy(), 3);
            // The offset survives as the same instant.
            QCOMPARE(again.dateTime(QStringLiteral("createdAt"))->toUTC(),
                     QDateTime(QDate(2024, 5, 1), QTime(3, 0), Qt::UTC));
        }
    }

    // readBahasaList skips entries that have a deletedAt, so four entries give three options. The
    // label is taken from bahasaResmi, then negara, then "-". A missing id becomes empty but
    // non-null text.
    void languagesInUseWithTheirLabels() {
        const QList<BahasaOption> options = readBahasaList(json(R"({"listBahasa":[
            {"id":"id","bahasaResmi":"Indonesia","negara":"Indonesia"},
            {"id":"old","bahasaResmi":"Latin","deletedAt":"2020-01-01T00:00:00Z"},
            {"id":"en","negara":"Inggris"},
            {"bahasaResmi":null}]})"));
        QCOMPARE(options.size(), 3);
        QCOMPARE(options[0].label, QStringLiteral("Indonesia"));
        QCOMPARE(options[1].label, QStringLiteral("Inggris"));
        QCOMPARE(options[2].label, QStringLiteral("-"));
        QVERIFY(!options[2].id.isNull() && options[2].id.isEmpty());
    }

    // Feature records fall back to defaults. A numeric id becomes text, a missing name becomes
    // "-", and fractional amounts and durations are truncated (1500.9 to 1500, 61.7 to 61). A null
    // date becomes empty text and a missing number becomes 0.
    void featureDefaults() {
        const SkemaSewa skema = SkemaSewa::fromJson(json(R"({"id":12,"hargaToken":1500.9})"));
        QCOMPARE(skema.id(), QStringLiteral("12"));
        QCOMPARE(skema.nama(), QStringLiteral("-"));
        QCOMPARE(skema.hargaToken(), 1500);
        QCOMPARE(SkemaSewa::fromJson({}).id(), QString(""));
        // Identifiers given as numbers keep every digit and never overflow.
        QCOMPARE(SkemaSewa::fromJson(json(R"({"id":9007199254740993})")).id(),
                 QStringLiteral("9007199254740993"));
        QCOMPARE(SkemaSewa::fromJson(json(R"({"id":9223372036854775807})")).id(),
                 QStringLiteral("9223372036854775807"));
        QCOMPARE(SkemaSewa::fromJson(json(R"({"id":1e30})")).id(), QStringLiteral("1e+30"));

        const StatistikDurasi durasi = StatistikDurasi::fromJson(
            json(R"({"listData":[{"tanggal":"2024-05-01","totalDurasi":61.7},{"tanggal":null}]})"));
        QCOMPARE(durasi.listData().size(), 2);
        QCOMPARE(durasi.listData()[0].totalDurasi(), 61);
        QCOMPARE(durasi.listData()[1].tanggal(), QString(""));
        QCOMPARE(durasi.listData()[1].totalDurasi(), 0);
        QCOMPARE(KategoriStat::fromJson({}).kategori(), QStringLiteral("-"));
        QCOMPARE(DaftarFakultas::fromJson({}).totalAllData(), 0);
        // A phone number sent as a number is read back as text.
        QCOMPARE(
            Peminat::fromJson(json(R"({"noWhatsapp":628123})")).field(QStringLiteral("noWhatsapp")),
            QStringLiteral("628123"));
    }
};

// Runs the record tests with a QCoreApplication and no GUI.
QTEST_GUILESS_MAIN(TestApiRecords)
#include "test_api_records.moc"
