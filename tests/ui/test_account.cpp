/*
 * Drives registration, the contact form for an unlisted campus and the account screens through the
 * app's window, against a substitute service started for each case. Helpers walk from the campus
 * code screen to the registration form, fill a valid student registration, sign in, and pick
 * drop-down options by object name. getStatus makes a raw authorised GET outside the app. Most
 * cases act by typing and clicking, then check the outcome in the service's hit counts or admin
 * endpoints, the keyring, the stored preferences, the SQLite tables and the books folder.
 */
#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QQuickItem>
#include <QTest>

#include "api/endpoints.h"
#include "core/messages.h"
#include "presentation/account/controller/change_password_controller.h"
#include "presentation/account/controller/edit_profile_controller.h"
#include "presentation/account/controller/kategori_minat_controller.h"
#include "presentation/auth/controller/auth_user_controller.h"
#include "presentation/peminat/controller/peminat_controller.h"
#include "routes/app_routes.h"
#include "session/session.h"
#include "sql/buku_queries.h"
#include "sql/sql_helper.h"
#include "storage/secure_store.h"
#include "storage/session_keys.h"
#include "support/app_window_test.h"
#include "support/keyring.h"
#include "utils/hash_string.h"

using namespace halora;

// Registration, the unlisted campus's contact form and the account screens, against the
// substitute service: each effect is looked for where it lands (the service, the keyring, the
// preferences, the local database, the books folder).
class TestAccount : public AppWindowTest {
    Q_OBJECT

    // From the code screen to the registration form of the campus.
    AuthUserController *openRegister(const QString &kode) {
        AuthUserController *controller = nullptr;
        // QTRY_*, QCOMPARE and QVERIFY return from the enclosing function on failure, which needs
        // a void function. The immediately invoked lambda gives them one, so a failed check leaves
        // controller null and the caller's test fails on it.
        [&] {
            QTRY_COMPARE(route(), Routes::authLibrary);
            type("kodeField", kode);
            click("tombolLanjut");
            QTRY_COMPARE(route(), Routes::authUser);
            AuthUserController *login = nullptr;
            QTRY_VERIFY((login = controllerOf<AuthUserController>("authUserPage")));
            // "Buat Akun" of the login form.
            m_app->router().push(Routes::authRegister);
            QTRY_VERIFY((controller = controllerOf<AuthUserController>("authRegisterPage")));
            // The form is its own: nothing of the login screen or the last member is filled in.
            QVERIFY(controller != login);
            QCOMPARE(controller->username(), QString());
            // The campus chosen on the code screen carries over; only member fields start empty.
            QCOMPARE(controller->campusName(), login->campusName());
            // The form says which campus it registers with.
            QVERIFY(!login->campusName().isEmpty());
            QTRY_COMPARE(text("kampusDaftar"), "Mendaftar di " + login->campusName());
        }();
        return controller;
    }

    // Opens a drop-down and takes one of its options.
    void choose(const char *dropdown, const QString &option) {
        click(dropdown);
        // Each option's object name is "opsi_" followed by its text.
        click(qPrintable(QStringLiteral("opsi_") + option));
        // Waiting for the option to vanish makes sure the list has closed before the next action.
        QTRY_VERIFY(!item(qPrintable(QStringLiteral("opsi_") + option)));
    }

    // A missing item yields "<hidden>", so comparing a hidden field's property fails with a
    // readable value instead of dereferencing null.
    QString property(const char *objectName, const char *name) const {
        QQuickItem *found = item(objectName);
        return found ? found->property(name).toString() : QStringLiteral("<hidden>");
    }

    void signInWith(const QString &username, const QString &password) {
        // Waits for the login route first, so it can be called right after tombolLanjut.
        QTRY_COMPARE(route(), Routes::authUser);
        type("usernameField", username);
        type("passwordField", password);
        click("tombolMasuk");
    }

    // A student of UNHAL with every academic answer filled in.
    void fillValidRegistration(AuthUserController *c) {
        c->setNama(QStringLiteral("Siti Nur'aini"));
        c->akademik()->setCivitas(QStringLiteral("Mahasiswa"));
        c->akademik()->setField(QStringLiteral("nim"), QStringLiteral("1301211"));
        c->akademik()->chooseFakultas(QStringLiteral("Teknik"));
        c->akademik()->setField(QStringLiteral("programStudi"), QStringLiteral("S1 Teknik"));
        c->akademik()->setField(QStringLiteral("tahunMasuk"), QStringLiteral("2022"));
        c->setEmail(QStringLiteral("siti@kampus.ac.id"));
        c->setUsername(QStringLiteral("siti"));
        c->setPassword(QStringLiteral("Rahasia1!"));
        c->setKonfirmasi(QStringLiteral("Rahasia1!"));
        // The setters alone do not update registerState here; onRegisterFormChange recomputes it
        // from all fields.
        c->onRegisterFormChange();
    }

    // Uses its own network manager and a nested event loop, so the call blocks until the reply
    // finishes.
    static int getStatus(const QString &url, const QString &token) {
        QNetworkAccessManager network;
        QNetworkRequest request{QUrl(url)};
        request.setRawHeader("Authorization", "Bearer " + token.toUtf8());
        QNetworkReply *reply = network.get(request);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        loop.exec();
        // deleteLater takes effect only once control returns to an event loop, so the reply can
        // still be read on the next line.
        reply->deleteLater();
        // Gives 0 when the reply carries no HTTP status, such as a refused connection.
        return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    }

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    void init() {
        beginCase();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
    }
    void cleanup() { endCase(); }

    // The form sends nothing while any answer is wrong: e-mails of each shape the pattern
    // refuses, a username too short, a phone number with letters, a confirmation that differs.
    // The password's broken rule and the confirmation's mismatch show as the member types.
    void registrationRefusesBadInputBeforeSending() {
        AuthUserController *c = openRegister(QStringLiteral("UNHAL"));
        fillValidRegistration(c);
        // Starting from an enabled button means each change below decides the state on its own.
        QCOMPARE(c->registerState(), int(ButtonState::Enable));

        const struct {
            const char *email;
            bool accepted;
        } emails[] = {
            {"siti@kampus.ac.id", true},   {"\"siti nur\"@kampus.id", true},
            {"siti@[10.0.0.1]", true},     {"siti.nur@kampus.id", true},
            {"sitikampus.id", false},      {"siti@kampus", false},
            {"siti@kampus.c", false},      {"siti@@kampus.id", false},
            {"siti nur@kampus.id", false}, {".siti@kampus.id", false},
            {"siti.@kampus.id", false},    {"siti..nur@kampus.id", false},
            {"siti@kampus.id ", false},    {"siti@kam_pus.id", false},
            {"siti@[10.0.0]", false},      {"", false},
        };
        // Accepted: quoted local parts with spaces, bracketed IPv4 literals and dotted names.
        // Refused: missing @ or top-level domain, one-letter endings, doubled @, spaces, leading,
        // trailing or doubled dots, a trailing space, an underscore in the domain, a three-part IP
        // and the empty string.
        for (const auto &e : emails) {
            c->setEmail(QString::fromUtf8(e.email));
            c->onRegisterFormChange();
            // QVERIFY2 prints the offending e-mail when one is misjudged.
            QVERIFY2((c->registerState() == ButtonState::Enable) == e.accepted, e.email);
        }
        c->setEmail(QStringLiteral("siti@kampus.ac.id"));

        // Changes are not undone between calls, so each one builds on the form the previous call
        // left.
        const auto stateWith = [c](auto change) {
            change();
            c->onRegisterFormChange();
            return c->registerState();
        };
        // Two characters are refused and three accepted, so the minimum username length lies at
        // three.
        QCOMPARE(stateWith([c] { c->setUsername(QStringLiteral("ab")); }),
                 int(ButtonState::Disable));
        QCOMPARE(stateWith([c] { c->setUsername(QStringLiteral("abc")); }),
                 int(ButtonState::Enable));
        // Letters in the phone number disable the button and mark the field.
        QCOMPARE(stateWith([c] { c->setTelepon(QStringLiteral("0812-34ab-5678")); }),
                 int(ButtonState::Disable));
        QTRY_VERIFY(item("teleponField")->property("error").toBool());
        // A leading plus, spaces and dashes are accepted.
        QCOMPARE(stateWith([c] { c->setTelepon(QStringLiteral("+62 812-3456-7890")); }),
                 int(ButtonState::Enable));
        // A name of only spaces counts as empty.
        QCOMPARE(stateWith([c] { c->setNama(QStringLiteral("   ")); }), int(ButtonState::Disable));
        c->setNama(QStringLiteral("Siti"));

        // The live rules: the symbol is still missing, then every rule is kept.
        c->setPassword(QStringLiteral("Rahasia1"));
        c->onRegisterFormChange();
        QTRY_VERIFY(!item("aturanPassword4")->property("terpenuhi").toBool());
        QVERIFY(item("aturanPassword3")->property("terpenuhi").toBool());
        QCOMPARE(c->registerState(), int(ButtonState::Disable));
        // Typing appends to the field's text, turning the password into "Rahasia1!".
        type("passwordDaftarField", QStringLiteral("!"));
        QTRY_VERIFY(item("aturanPassword4")->property("terpenuhi").toBool());
        QVERIFY(c->passwordRules()->semuaTerpenuhi());
        QCOMPARE(c->password(), QStringLiteral("Rahasia1!"));

        // Two backspaces cut the confirmation to "Rahasia", which no longer matches.
        type("konfirmasiField", QStringLiteral("\b\b"));
        QTRY_VERIFY(item("konfirmasiField")->property("error").toBool());
        QCOMPARE(property("konfirmasiField", "errorText"),
                 QStringLiteral("Konfirmasi password tidak cocok"));
        QCOMPARE(c->registerState(), int(ButtonState::Disable));
        // An empty confirmation shows nothing yet, and still keeps the button off.
        c->setKonfirmasi(QString());
        QTRY_VERIFY(!item("konfirmasiField")->property("error").toBool());
        QCOMPARE(c->registerState(), int(ButtonState::Disable));

        click("tombolBuatAkun");
        // The 300 ms wait leaves time for a request to be counted, had the disabled button sent
        // one.
        QTest::qWait(300);
        QCOMPARE(m_service->hits(QStringLiteral("POST /auth/register")), 0);
    }

    // The academic block asks what each kind of member gives, from the campus's own faculties.
    void academicFieldsFollowTheCivitas() {
        AuthUserController *c = openRegister(QStringLiteral("UNHAL"));
        // With no civitas chosen, no academic fields are shown.
        QVERIFY(!item("akademik_nim") && !item("pilihFakultas"));

        choose("pilihCivitas", QStringLiteral("Staf"));
        // Staf asks for NIP and work unit, with no faculty, NIM or birth date.
        QTRY_VERIFY(item("akademik_nip") && item("akademik_unitKerja"));
        QVERIFY(!item("pilihFakultas") && !item("akademik_nim") && !item("tanggalLahir"));

        choose("pilihCivitas", QStringLiteral("Dosen"));
        // Dosen asks for NIDN and a faculty; the programme becomes optional.
        QTRY_VERIFY(item("akademik_nidn") && item("pilihFakultas"));
        QCOMPARE(property("pilihProdi", "label"), QStringLiteral("Program Studi (opsional)"));
        QVERIFY(!item("akademik_nip") && !item("akademik_tahunMasuk"));

        choose("pilihCivitas", QStringLiteral("Alumni"));
        // Alumni reuse the NIM field under another label and add the graduation year.
        QTRY_COMPARE(property("akademik_nim", "label"), QStringLiteral("NIM (semasa kuliah)"));
        QVERIFY(item("akademik_tahunMasuk") && item("akademik_tahunLulus"));

        choose("pilihCivitas", QStringLiteral("Mahasiswa"));
        QTRY_COMPARE(property("akademik_nim", "label"), QStringLiteral("NIM"));
        QVERIFY(!item("akademik_tahunLulus") && !item("akademik_nidn"));

        // The programme waits for a faculty; another faculty empties it.
        QTRY_COMPARE(property("pilihProdi", "lockedText"), QStringLiteral("Pilih fakultas dulu"));
        choose("pilihFakultas", QStringLiteral("Teknik"));
        QTRY_COMPARE(property("pilihProdi", "lockedText"), QString());
        choose("pilihProdi", QStringLiteral("S2 Teknik"));
        QCOMPARE(c->akademik()->programStudi(), QStringLiteral("S2 Teknik"));
        // Choosing another faculty clears the programme picked under the previous one.
        choose("pilihFakultas", QStringLiteral("Ilmu Budaya"));
        QCOMPARE(c->akademik()->programStudi(), QString());
        choose("pilihProdi", QStringLiteral("S1 Ilmu Budaya"));
        QVERIFY(!item("catatanFakultas"));
        type("akademik_nim", QStringLiteral("1301"));
        type("akademik_tahunMasuk", QStringLiteral("2021"));
        // lengkap turns true only once Mahasiswa, faculty, programme, NIM and entry year are all
        // given.
        QVERIFY(c->akademik()->lengkap());
    }

    // A newcomer registers, is refused while waiting, is approved and signs in; a username in
    // use is refused with the service's message and no field loses its text.
    void registerWaitForApprovalAndSignIn() {
        SKIP_WITHOUT_KEYRING();
        AuthUserController *c = openRegister(QStringLiteral("UNHAL"));
        fillValidRegistration(c);
        // "ani" belongs to an existing member, so the service refuses this registration.
        c->setUsername(QStringLiteral("ani"));
        c->onRegisterFormChange();
        click("tombolBuatAkun");
        QTRY_COMPARE_WITH_TIMEOUT(property("pesanDaftar", "text"),
                                  QStringLiteral("Username atau email sudah terdaftar"), 10000);
        // After the refusal the button is on again and every field, including the password, keeps
        // its text.
        QCOMPARE(c->registerState(), int(ButtonState::Enable));
        QCOMPARE(c->nama(), QStringLiteral("Siti Nur'aini"));
        QCOMPARE(c->akademik()->fakultas(), QStringLiteral("Teknik"));
        QCOMPARE(text("passwordDaftarField"), QStringLiteral("Rahasia1!"));

        // Appending to "ani" gives the new username "ani_siti"; editing the field clears the
        // refusal message.
        type("usernameDaftarField", QStringLiteral("_siti"));
        QTRY_VERIFY(!item("pesanDaftar"));
        click("tombolBuatAkun");
        // Confirming the success notice returns to the login page.
        click("tombolMengerti");
        QTRY_COMPARE(route(), Routes::authUser);
        // The login form under it is empty again.
        QTRY_COMPARE(text("usernameField"), QString());
        QCOMPARE(text("passwordField"), QString());

        signInWith(QStringLiteral("ani_siti"), QStringLiteral("Rahasia1!"));
        AuthUserController *login = controllerOf<AuthUserController>("authUserPage");
        // An account awaiting approval gets a notice instead of an error and stays on the login
        // route.
        QTRY_COMPARE_WITH_TIMEOUT(
            login->loginNotice(),
            QStringLiteral("Akun Anda belum disetujui oleh admin perguruan tinggi"), 10000);
        QCOMPARE(route(), Routes::authUser);

        // The service's admin endpoint approves the pending account.
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/approve/ani_siti")), 200);
        // One backspace and "!" leave the same password but edit the field before the second
        // attempt.
        type("passwordField", QStringLiteral("\b!"));
        click("tombolMasuk");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
        QTRY_COMPARE_WITH_TIMEOUT(m_app->session()->nama(), QStringLiteral("Siti Nur'aini"), 10000);
        // The profile holds the programme given at registration.
        QCOMPARE(m_app->session()->profile()->profil()->text(QStringLiteral("programStudi")),
                 QStringLiteral("S1 Teknik"));
    }

    // The unlisted campus's visitor: sent once, then the chat with support offered.
    void visitorLeavesContactDetails() {
        QTRY_COMPARE(route(), Routes::authLibrary);
        m_app->router().push(Routes::peminat);
        PeminatController *c = nullptr;
        QTRY_VERIFY((c = controllerOf<PeminatController>("peminatPage")));
        type("peminatNama", QStringLiteral("Rudi"));
        type("peminatEmail", QStringLiteral("rudi@kampus.id"));
        // "+62 81" is too short to be accepted.
        type("peminatWhatsapp", QStringLiteral("+62 81"));
        type("peminatKampus", QStringLiteral("Universitas Contoh"));
        QCOMPARE(c->sendState(), int(ButtonState::Disable));
        // Appending makes "+62 812-3456", which enables sending.
        type("peminatWhatsapp", QStringLiteral("2-3456"));
        QCOMPARE(c->sendState(), int(ButtonState::Enable));
        click("tombolKirimPeminat");
        // The page is gone and the record kept; the offscreen platform opens no chat.
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 10000);
        QCOMPARE(m_service->hits(QStringLiteral("POST /peminat")), 1);
        // Either of the controller's two messages counts as success.
        QTRY_VERIFY(m_app->messages().text() == PeminatController::dicatat ||
                    m_app->messages().text() == PeminatController::tanpaWhatsapp);
    }

    // The profile, the interests and the password, as a member changes them.
    void editProfileInterestsAndPassword() {
        SKIP_WITHOUT_KEYRING();
        QTRY_COMPARE(route(), Routes::authLibrary);
        type("kodeField", QStringLiteral("UNHAL"));
        click("tombolLanjut");
        signInWith(QStringLiteral("dewi"), QStringLiteral("halora123"));
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->session()->hasProfile(), 10000);
        // Tab index 3 is the one showing namaProfil.
        tabs()->jumpTo(3);
        QTRY_COMPARE(text("namaProfil"), QStringLiteral("Dewi Anggraini"));

        m_app->router().push(Routes::editProfile);
        EditProfileController *edit = nullptr;
        QTRY_VERIFY((edit = controllerOf<EditProfileController>("editProfilePage")));
        QCOMPARE(text("ubahNama"), QStringLiteral("Dewi Anggraini"));
        // Saving stays off until something differs from the stored profile.
        QCOMPARE(buttonState("tombolSimpanProfil"), int(ButtonState::Disable));
        type("ubahNama", QStringLiteral("x"));
        QCOMPARE(buttonState("tombolSimpanProfil"), int(ButtonState::Enable));
        // A letter in the phone number disables saving again, and the backspace removes it.
        type("ubahTelepon", QStringLiteral("a"));
        QCOMPARE(buttonState("tombolSimpanProfil"), int(ButtonState::Disable));
        type("ubahTelepon", QStringLiteral("\b"));
        // Apostrophes and accents, 100 characters long, as the service keeps them.
        QString nama = QStringLiteral("D'Arcy Ñúñez Çağlar Øberg ");
        // Appends é until the name reaches 100 characters.
        while (nama.size() < 100)
            nama += QStringLiteral("é");
        edit->setNama(nama);
        // Index 1 is expected to map to "Laki-Laki", as checked below.
        edit->setGenderIndex(1);
        click("tombolSimpanProfil");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
        QCOMPARE(m_app->messages().text(), QStringLiteral("Profil berhasil diperbarui"));
        QCOMPARE(text("namaProfil"), nama);
        QCOMPARE(m_app->session()->profile()->jenisKelamin(), QStringLiteral("Laki-Laki"));

        m_app->router().push(Routes::kategoriMinat);
        KategoriMinatController *minat = nullptr;
        QTRY_VERIFY((minat = controllerOf<KategoriMinatController>("kategoriMinatPage")));
        QTRY_VERIFY_WITH_TIMEOUT(!minat->state()->loading(), 10000);
        QVERIFY(minat->kategori()->count() > 1);
        const QString first = minat->kategori()->index(0).data(MinatModel::IdRole).toString();
        // Each category tile's object name is "minat_" followed by the category id.
        const QByteArray tile = "minat_" + first.toUtf8();
        click(tile.constData());
        QTRY_COMPARE(minat->saveState(), int(ButtonState::Enable));
        click(tile.constData());
        // Toggling the tile back to its first state leaves nothing to save.
        QTRY_COMPARE(minat->saveState(), int(ButtonState::Disable));
        // The third click leaves the tile toggled, so the save sends a change.
        click(tile.constData());
        click("tombolSimpanMinat");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
        QVERIFY(m_app->session()->profile()->kategoriMinat()->contains(first));

        // Tokens before the password change, to tell which ones change.
        const Tokens before = awaitTask(m_app->preferences().getTokens());
        m_app->router().push(Routes::resetPassword);
        ChangePasswordController *password = nullptr;
        QTRY_VERIFY((password = controllerOf<ChangePasswordController>("changePasswordPage")));
        type("passwordLama", QStringLiteral("salah123"));
        // "halora123" has no capital letter, so the rule error shows while typing.
        type("passwordBaru", QStringLiteral("halora123"));
        QCOMPARE(property("passwordBaru", "errorText"),
                 QStringLiteral("Password harus mengandung huruf besar (A-Z)"));
        // Nine backspaces clear the nine characters of "halora123" before the new password is
        // typed.
        type("passwordBaru", QStringLiteral("\b\b\b\b\b\b\b\b\bBaru1234!"));
        type("konfirmasiPasswordBaru", QStringLiteral("Baru1234!"));
        QCOMPARE(password->sendState(), int(ButtonState::Enable));
        click("tombolKirimPassword");
        QTRY_COMPARE_WITH_TIMEOUT(password->errorMessage(),
                                  QStringLiteral("Password saat ini salah"), 10000);
        // The service's refusal is shown under the confirmation field, and sending stays off until
        // an edit.
        QCOMPARE(property("konfirmasiPasswordBaru", "errorText"),
                 QStringLiteral("Password saat ini salah"));
        QCOMPARE(password->sendState(), int(ButtonState::Disable));
        // Eight backspaces clear "salah123" before the right password is typed.
        type("passwordLama", QStringLiteral("\b\b\b\b\b\b\b\bhalora123"));
        QCOMPARE(password->sendState(), int(ButtonState::Enable));
        click("tombolKirimPassword");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
        QCOMPARE(m_app->messages().text(), ChangePasswordController::berhasil);

        // Only the access token changed, in the keyring itself; the session lives on past its
        // expiry on the refresh token the service kept.
        KeychainSecureStore keyring(m_keyringService);
        const auto access = awaitTask(keyring.read(SessionKeys::access));
        const auto refresh = awaitTask(keyring.read(SessionKeys::refresh));
        QVERIFY(access.value != before.access.value_or(QString()) && !access.value.isEmpty());
        QCOMPARE(refresh.value, before.refresh.value_or(QString()));
        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/expire-tokens")), 200);
        const auto profile = awaitTask(endpoints::authProfile(m_app->apiClient()));
        // The call succeeding after the expiry shows the client carried on past it.
        QVERIFY(profile.data);
        QCOMPARE(route(), Routes::navigator);

        // Signed out, the old password is refused and the new one lets the member in.
        awaitTask(m_app->preferences().clearAuthStorage());
        m_app->router().offAllNamed(Routes::authLibrary);
        // Five backspaces clear a campus code the field may still hold, as "UNHAL" is five
        // characters long.
        type("kodeField", QStringLiteral("\b\b\b\b\bUNHAL"));
        click("tombolLanjut");
        signInWith(QStringLiteral(""), QStringLiteral("halora123"));
        AuthUserController *login = nullptr;
        QTRY_VERIFY((login = controllerOf<AuthUserController>("authUserPage")));
        QTRY_COMPARE_WITH_TIMEOUT(login->loginErrorMessage(),
                                  QStringLiteral("Username atau password salah"), 10000);
        // Nine backspaces clear "halora123" before the new password.
        type("passwordField", QStringLiteral("\b\b\b\b\b\b\b\b\bBaru1234!"));
        click("tombolMasuk");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
    }

    // After the deletion nothing of the member is left on the device, while another member's
    // copy of a shared book stays; the service refuses the old account and its tokens.
    void deleteAccountLeavesNothingOfTheMember() {
        SKIP_WITHOUT_KEYRING();
        QTRY_COMPARE(route(), Routes::authLibrary);
        type("kodeField", QStringLiteral("UNHAL"));
        click("tombolLanjut");
        signInWith(QStringLiteral("ani"), QStringLiteral("halora123"));
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
        QTRY_VERIFY_WITH_TIMEOUT(m_app->session()->hasProfile(), 10000);
        const QString member = m_app->session()->memberId();
        QCOMPARE(member, QStringLiteral("u-ani"));

        SQLHelper &sql = SQLHelper::instance();
        // Inserts a borrowed-book row for the given owner, with 10 pages and an expiry three days
        // ahead.
        const auto shelve = [&sql](const QString &book, const QString &owner) {
            ModelBukuSql row;
            row.idBuku = book;
            row.idUser = owner;
            row.totalPages = 10;
            row.judul = book;
            row.penulis = QStringLiteral("-");
            row.tipe = QStringLiteral("pinjam");
            row.status = QStringLiteral("Belum Dibaca");
            row.expired = QDateTime::currentDateTimeUtc().addDays(3);
            awaitTask(insertBukuSQLite(sql, row));
        };
        shelve(QStringLiteral("b-sendiri"), member);
        shelve(QStringLiteral("b-bersama"), member);
        // The same book is shelved for another member, so its shared file must survive the
        // deletion.
        shelve(QStringLiteral("b-bersama"), QStringLiteral("u-lain"));
        awaitTask(insertStaredPageSQLite(sql, QStringLiteral("b-sendiri"), member, 3));
        const QDir books(m_dir.filePath(QStringLiteral("books")));
        QVERIFY(books.mkpath(QStringLiteral(".")));
        for (const char *name : {"b-sendiri.hlb", "b-bersama.hlb"}) {
            QFile file(books.filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("sealed");
        }
        // Kept to show afterwards that the service no longer accepts this token.
        const QString oldAccess =
            awaitTask(m_app->preferences().getTokens()).access.value_or(QString());
        QVERIFY(!oldAccess.isEmpty());

        m_app->router().push(Routes::hapusAkun);
        click("tombolHapusAkun");
        // The question opens on its safe answer, and Escape gives it.
        QTRY_VERIFY(item("tombolBatalHapus") && item("tombolBatalHapus")->hasActiveFocus());
        QTest::keyClick(m_view.get(), Qt::Key_Escape);
        QTRY_VERIFY(!item("tombolBatalHapus"));
        QCOMPARE(route(), Routes::hapusAkun);
        click("tombolHapusAkun");
        click("tombolYaHapus");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::authLibrary, 10000);
        QTRY_COMPARE(m_app->messages().text(), QStringLiteral("Akun Anda sudah dihapus"));
        // Nothing still on its way for the deleted member replaces the ending.
        QTest::qWait(2000);
        QCOMPARE(m_app->messages().text(), QStringLiteral("Akun Anda sudah dihapus"));
        QVERIFY(!m_app->session()->hasProfile());

        KeychainSecureStore keyring(m_keyringService);
        for (const QString &key : {SessionKeys::access, SessionKeys::refresh})
            QCOMPARE(awaitTask(keyring.read(key)).status, SecureStore::ReadResult::Status::Missing);
        // A fresh manager reads prefs.ini from disk, so the check sees what was actually written.
        SharedPreferencesManager stored(m_dir.filePath(QStringLiteral("prefs.ini")));
        for (const QString &key :
             {SessionKeys::username, SessionKeys::idUser, SessionKeys::idPerpustakaan,
              SessionKeys::kodePerpustakaan, SessionKeys::color})
            QVERIFY2(!awaitTask(stored.readPref<QString>(key)), qPrintable(key));
        // A missing isLogin counts as false.
        QVERIFY(!awaitTask(stored.readPref<bool>(SessionKeys::isLogin)).value_or(false));
        QVERIFY(awaitTask(getBukuSQLite(sql, member)).isEmpty());
        QVERIFY(
            awaitTask(getStaredPagesSQLite(sql, QStringLiteral("b-sendiri"), member)).isEmpty());
        // The other member's row is left in place.
        QCOMPARE(awaitTask(getBukuSQLite(sql, QStringLiteral("u-lain"))).size(), 1);
        QVERIFY(!books.exists(QStringLiteral("b-sendiri.hlb")));
        QVERIFY(books.exists(QStringLiteral("b-bersama.hlb")));

        // A 0 here would mean no reply at all, not an accepted token.
        QCOMPARE(getStatus(m_service->baseUrl() + QStringLiteral("/auth/profile"), oldAccess), 401);
        // The login endpoint takes the hashed password; the deleted account must get no data back.
        const auto again = awaitTask(endpoints::login(m_app->apiClient(), QStringLiteral("p-unhal"),
                                                      hashString(QStringLiteral("halora123")),
                                                      QStringLiteral("ani")));
        QVERIFY(!again.data);
    }
};

QTEST_MAIN(TestAccount)
#include "test_account.moc"
