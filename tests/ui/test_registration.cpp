#include <QQuickItem>
#include <QTest>

#include "presentation/auth/controller/auth_user_controller.h"
#include "routes/app_routes.h"
#include "shared/ui_states.h"
#include "support/app_window_test.h"
#include "support/keyring.h"

using namespace halora;

// The registration form and the sign-in of an account still waiting for approval, through the
// real screens against the substitute service.
class TestRegistration : public AppWindowTest {
    Q_OBJECT

    void openLogin(const QString &kode) {
        QTRY_COMPARE(route(), Routes::authLibrary);
        type("kodeField", kode);
        click("tombolLanjut");
        QTRY_COMPARE(route(), Routes::authUser);
    }

    // Which of the password rules under the field are ticked, in order.
    QList<bool> ticks() const {
        QList<bool> all;
        for (int i = 0;; ++i) {
            QQuickItem *rule = item(qPrintable(QStringLiteral("aturanPassword%1").arg(i)));
            if (!rule)
                return all;
            all.append(rule->property("terpenuhi").toBool());
        }
    }

private slots:
    void initTestCase() { useOwnDataAndKeyring(); }
    void init() {
        beginCase();
        m_service = std::make_unique<ServiceProcess>();
        launch(m_service->baseUrl());
    }
    void cleanup() { endCase(); }

    // A refused sign-in leaves its username behind; "Buat Akun" still opens an empty form for
    // the campus, with every password rule waiting to be met and ticked as it is typed.
    void theFormOpensEmptyAndTicksThePasswordRules() {
        openLogin(QStringLiteral("UNHAL"));
        type("usernameField", QStringLiteral("ani"));
        type("passwordField", QStringLiteral("salah"));
        click("tombolMasuk");
        QTRY_COMPARE(text("passwordField", "errorText"),
                     QStringLiteral("Username atau password salah"));
        click("tombolDaftar");
        QTRY_COMPARE(route(), Routes::authRegister);
        QTRY_COMPARE(text("kampusDaftar"),
                     QStringLiteral("Mendaftar di Perpustakaan Universitas Halora"));
        for (const char *field : {"namaField", "emailDaftarField", "teleponField",
                                  "usernameDaftarField", "passwordDaftarField", "konfirmasiField"})
            QVERIFY2(text(field).isEmpty(), field);
        QCOMPARE(ticks(), QList<bool>(5, false));
        QCOMPARE(text("aturanPassword0", "teks"), QStringLiteral("Password minimal 8 karakter"));
        QCOMPARE(text("aturanPassword4", "teks"),
                 QStringLiteral("Password harus mengandung simbol (!@#$%^&*)"));

        // Typed on, as a member types: each rule ticks when it is met, none complains on the
        // field, and a deleted character can take a tick away again.
        const struct {
            const char *typed;
            QList<bool> expected;
        } steps[] = {
            {"a", {false, false, true, false, false}},   {"B", {false, true, true, false, false}},
            {"cdef1", {false, true, true, true, false}}, {"g", {true, true, true, true, false}},
            {"!", {true, true, true, true, true}},       {"\b\b", {false, true, true, true, false}},
        };
        for (const auto &step : steps) {
            type("passwordDaftarField", QString::fromLatin1(step.typed));
            QCOMPARE(ticks(), step.expected);
            QVERIFY(!item("passwordDaftarField")->property("error").toBool());
        }
        auto *form = controllerOf<AuthUserController>("authRegisterPage");
        QVERIFY(form);
        QCOMPARE(form->registerState(), ButtonState::Disable);
    }

    // The right password of an account the campus has yet to approve: a notice that says so,
    // no field marked wrong, and "Masuk" ready for after the approval.
    void anAccountAwaitingApprovalGetsANotice() {
        SKIP_WITHOUT_KEYRING();
        openLogin(QStringLiteral("UNHAL"));
        QVERIFY(!item("pesanMenunggu"));
        type("usernameField", QStringLiteral("citra"));
        type("passwordField", QStringLiteral("halora123"));
        click("tombolMasuk");
        QTRY_COMPARE_WITH_TIMEOUT(text("pesanMenunggu"),
                                  QStringLiteral("Akun Anda belum disetujui oleh admin perguruan "
                                                 "tinggi"),
                                  10000);
        QVERIFY(item("pesanMenunggu")->property("informational").toBool());
        for (const char *field : {"usernameField", "passwordField"})
            QVERIFY2(!item(field)->property("error").toBool(), field);
        QCOMPARE(text("passwordField", "errorText"), QString());
        QCOMPARE(buttonState("tombolMasuk"), int(ButtonState::Enable));
        QCOMPARE(route(), Routes::authUser);

        QCOMPARE(m_service->admin("POST", QStringLiteral("/__admin/approve/citra")), 200);
        click("tombolMasuk");
        QTRY_COMPARE_WITH_TIMEOUT(route(), Routes::navigator, 10000);
    }
};

QTEST_MAIN(TestRegistration)
#include "test_registration.moc"
