/*
 * Checks the registration-form rules as QtTest slots, mostly one table of cases per slot. The free
 * functions validasiPasswordBaru, nomorMasukAkal and pesanLayanan are called directly. A
 * ProfilAkademikInput is driven through setCivitas, setField and the choose calls, then read back
 * through lengkap, toJson and its getters. Within one slot the same input carries its state across
 * civitas changes. That is how the tests show that answers stored under one civitas stay out of
 * another's object.
 */
#include <QJsonArray>
#include <QJsonObject>
#include <QSignalSpy>
#include <QTest>

#include "api/records/shared_records.h"
#include "presentation/auth/controller/profil_akademik_input.h"
#include "presentation/auth/controller/register_rules.h"

using namespace halora;

// The rules of the registration and account forms: the new password's rules, the phone number
// check, the service's messages, and the academic profile each kind of campus member gives.
class TestRegisterRules : public QObject {
    Q_OBJECT

    static QString rule(const char *password) {
        // validasiPasswordBaru returns an optional message. value_or turns "nothing broken" into
        // "-", so table rows can give a passing password as a plain C string. The empty password
        // also yields "-".
        return validasiPasswordBaru(QString::fromUtf8(password)).value_or(QStringLiteral("-"));
    }

private slots:
    // Each row expects only the first broken rule. For example, "abcdef1!" has eight characters, a
    // digit and a listed symbol, so the capital-letter message is the one reported.
    void passwordRulesReportTheFirstBrokenOne() {
        const struct {
            const char *password;
            const char *broken;
        } cases[] = {
            {"", "-"},
            {"Ab1!xyz", "Password minimal 8 karakter"},
            {"abcdef1!", "Password harus mengandung huruf besar (A-Z)"},
            // An accented capital is no capital, nor an accented small letter a small one.
            {"Éabcdef1!", "Password harus mengandung huruf besar (A-Z)"},
            {"ABCDEF1!", "Password harus mengandung huruf kecil (a-z)"},
            {"ABCDEFé1!", "Password harus mengandung huruf kecil (a-z)"},
            {"Abcdefg!", "Password harus mengandung angka (0-9)"},
            {"Abcdefg1", "Password harus mengandung simbol (!@#$%^&*)"},
            // Symbols outside the list do not count.
            {"Abcdefg1-_=+~", "Password harus mengandung simbol (!@#$%^&*)"},
            {"Abcdefg1!", "-"},
            {"Abcdefg1\"", "-"},
            {"Abcdefg1|", "-"},
            {"Abcdefg1>", "-"},
            // Length before anything else: seven characters that break every other rule too.
            {"       ", "Password minimal 8 karakter"},
        };
        // QCOMPARE stops at the first mismatching row and prints both messages.
        for (const auto &c : cases)
            QCOMPARE(rule(c.password), QString::fromUtf8(c.broken));
    }

    // Only digits are counted, with spaces, dashes, parentheses and a leading plus allowed around
    // them. "+62 812-3456-7890" has 13 digits and passes. Seven or sixteen digits fail, and so do
    // letters, a letter O among the digits, or a plus after digits.
    void phoneNumbersNeedEightToFifteenDigits() {
        const struct {
            const char *number;
            bool plausible;
        } cases[] = {
            {"+62 812-3456-7890", true}, {"(021) 555 0123", true},  {"12345678", true},
            {"1234567", false},          {"123456789012345", true}, {"1234567890123456", false},
            {"0812abcd", false},         {"08123456789abc", false}, {"", false},
            {"0812 3456 78O0", false},   {"62+8123456789", false},  {" +6281234567 ", true},
        };
        // The number is passed as the failure text so a failing row names itself.
        for (const auto &c : cases)
            QVERIFY2(nomorMasukAkal(QString::fromUtf8(c.number)) == c.plausible, c.number);
    }

    // Array items are joined with the given separator, and a number item such as 7 is written as
    // "7". A plain string is returned as it is, and an undefined value gives a null QString.
    void serviceMessagesBecomeOneText() {
        QCOMPARE(pesanLayanan(QJsonArray{QStringLiteral("a"), QStringLiteral("b")}, "\n"),
                 QStringLiteral("a\nb"));
        QCOMPARE(pesanLayanan(QJsonArray{QStringLiteral("a"), 7}, ", "), QStringLiteral("a, 7"));
        QCOMPARE(pesanLayanan(QStringLiteral("Username sudah dipakai"), "\n"),
                 QStringLiteral("Username sudah dipakai"));
        QCOMPARE(pesanLayanan(QJsonValue(), "\n"), QString());
    }

    // Which answers make the profile complete, for each kind of member.
    void completenessFollowsTheCivitas() {
        const struct {
            const char *civitas;
            QList<QPair<const char *, const char *>> answers;
            bool complete;
        } cases[] = {
            {"", {{"nim", "1"}}, false},
            {"Tamu", {{"nim", "1"}}, false},
            {"Mahasiswa",
             {{"nim", "1"}, {"fakultas", "Teknik"}, {"programStudi", "S1"}, {"tahunMasuk", "2021"}},
             true},
            {"Mahasiswa",
             {{"nim", "1"}, {"fakultas", "Teknik"}, {"programStudi", "  "}, {"tahunMasuk", "2021"}},
             false},
            {"Alumni",
             {{"nim", "1"}, {"fakultas", "Teknik"}, {"programStudi", "S1"}, {"tahunMasuk", "2015"}},
             false},
            {"Alumni",
             {{"nim", "1"},
              {"fakultas", "Teknik"},
              {"programStudi", "S1"},
              {"tahunMasuk", "2015"},
              {"tahunLulus", "2019"}},
             true},
            {"Dosen", {{"nidn", "0011"}, {"fakultas", "Teknik"}}, true},
            {"Dosen", {{"nidn", "0011"}}, false},
            {"Staf", {{"nip", "1980"}, {"unitKerja", "Perpustakaan"}}, true},
            {"Staf", {{"nip", "1980"}}, false},
        };
        // The rows give the needs of each civitas. An empty or unknown civitas is never complete.
        // Mahasiswa needs nim, fakultas, programStudi and tahunMasuk, where a whitespace-only
        // answer counts as empty. Alumni also needs tahunLulus. Dosen needs nidn and fakultas, and
        // Staf needs nip and unitKerja.
        for (const auto &c : cases) {
            // A fresh input per row keeps one row's answers out of the next.
            ProfilAkademikInput input;
            input.setCivitas(QString::fromUtf8(c.civitas));
            for (const auto &[key, value] : c.answers)
                input.setField(QLatin1String(key), QString::fromUtf8(value));
            QVERIFY2(input.lengkap() == c.complete, c.civitas);
        }
    }

    void profileObjectCarriesWhatTheCivitasNeeds() {
        // Before any civitas is set, toJson gives no object.
        ProfilAkademikInput input;
        QVERIFY(!input.toJson());

        input.setCivitas(QStringLiteral("Dosen"));
        // The spaces around " 0011 " are trimmed in the object.
        input.setField(QStringLiteral("nidn"), QStringLiteral(" 0011 "));
        input.setField(QStringLiteral("fakultas"), QStringLiteral("Teknik"));
        input.setField(QStringLiteral("nim"), QStringLiteral("left from another civitas"));
        // The comparison is exact. The stored nim is left out, and so is programStudi while it is
        // still empty.
        QCOMPARE(*input.toJson(),
                 (QJsonObject{{"civitas", "Dosen"}, {"nidn", "0011"}, {"fakultas", "Teknik"}}));
        // An answer Dosen does not need for completeness is still sent once it is given.
        input.setField(QStringLiteral("programStudi"), QStringLiteral("S2 Teknik"));
        QCOMPARE(input.toJson()->value("programStudi").toString(), QStringLiteral("S2 Teknik"));

        input.setCivitas(QStringLiteral("Alumni"));
        input.setField(QStringLiteral("tahunLulus"), QStringLiteral("2019"));
        // The year is padded to four digits and the month and day to two, giving "0987-03-05".
        input.chooseBirthDate(987, 3, 5);
        const QJsonObject alumnus = *input.toJson();
        QCOMPARE(alumnus.value("tahunLulus").toString(), QStringLiteral("2019"));
        QCOMPARE(alumnus.value("tanggalLahir").toString(), QStringLiteral("0987-03-05"));
        // A needed answer left empty is sent as null, never left out.
        QVERIFY(alumnus.contains("tahunMasuk") && alumnus.value("tahunMasuk").isNull());
        // The nidn stored earlier for Dosen stays out of the Alumni object.
        QVERIFY(!alumnus.contains("nidn"));

        input.setCivitas(QStringLiteral("Mahasiswa"));
        // Switching back to Mahasiswa drops the stored tahunLulus from the object.
        QVERIFY(!input.toJson()->contains("tahunLulus"));
    }

    void choosingAnotherFacultyClearsTheProgramme() {
        ProfilAkademikInput input;
        input.chooseFakultas(QStringLiteral("Teknik"));
        input.setField(QStringLiteral("programStudi"), QStringLiteral("S1 Teknik"));
        // The spy starts after the first faculty and programme are set, so only the second choice
        // is counted. Changing the faculty and clearing the programme emit changed once.
        QSignalSpy changed(&input, &ProfilAkademikInput::changed);
        input.chooseFakultas(QStringLiteral("Ekonomi dan Bisnis"));
        QCOMPARE(input.fakultas(), QStringLiteral("Ekonomi dan Bisnis"));
        QCOMPARE(input.programStudi(), QString());
        QCOMPARE(changed.count(), 1);
    }

    void storedProfileFillsTheInput() {
        ProfilAkademikInput input;
        // A null tahunMasuk in the stored record reads back as an empty string. The ISO date is
        // also given as day, month name and year.
        input.isiDari(readRecord<ProfilAkademik>(QJsonObject{{"civitas", "Mahasiswa"},
                                                             {"nim", "13012"},
                                                             {"tanggalLahir", "2001-05-17"},
                                                             {"tahunMasuk", QJsonValue()}}));
        QCOMPARE(input.civitas(), QStringLiteral("Mahasiswa"));
        QCOMPARE(input.nim(), QStringLiteral("13012"));
        QCOMPARE(input.tahunMasuk(), QString());
        QCOMPARE(input.tanggalLahirIso(), QStringLiteral("2001-05-17"));
        QCOMPARE(input.tanggalLahirText(), QStringLiteral("17 Mei 2001"));

        // An unreadable date gives none; nothing stored empties everything.
        input.isiDari(readRecord<ProfilAkademik>(QJsonObject{{"tanggalLahir", "-"}}));
        QCOMPARE(input.tanggalLahirIso(), QString());
        // reset after setCivitas empties the civitas, and toJson again gives no object, as for a
        // new input.
        input.setCivitas(QStringLiteral("Staf"));
        input.reset();
        QCOMPARE(input.civitas(), QString());
        QVERIFY(!input.toJson());
    }
};

// QTEST_GUILESS_MAIN runs the slots without a GUI application. The moc include is needed because
// the Q_OBJECT class lives in this .cpp.
QTEST_GUILESS_MAIN(TestRegisterRules)
#include "test_register_rules.moc"
