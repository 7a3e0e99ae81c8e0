// The session's secrets and the service connection, with the real keyring and real TLS.

#include <QNetworkAccessManager>
#include <QProcess>
#include <QSslCertificate>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include "api/api_client.h"
#include "storage/secure_store.h"
#include "storage/shared_preferences_manager.h"
#include "support/await_task.h"
#include "support/keyring.h"

using namespace halora;

namespace {

// Decodes any reply into nothing; the TLS test needs a result type but never reads the result.
struct Empty {
    static Empty fromJson(const QJsonObject &) { return {}; }
};

}  // namespace

class TestSessionSecurity : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

private slots:
    void tokensLiveInTheKeyringAcrossRuns() {
        // Skips the test where no keyring is reachable.
        SKIP_WITHOUT_KEYRING();
        // A random service name keeps these entries apart from those of other runs and of the
        // application itself.
        const QString service =
            QStringLiteral("halora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        const QString file = m_dir.filePath(QStringLiteral("session.ini"));
        {
            // Both objects end with this block before they are reopened, so the second pair reads
            // only what was persisted, as a new run would.
            KeychainSecureStore keys(service);
            SharedPreferencesManager preferences(file, &keys);
            awaitTask(
                preferences.writePrefs({{QStringLiteral("isLogin"), true},
                                        {QStringLiteral("access"), QStringLiteral("A-123")},
                                        {QStringLiteral("refresh"), QStringLiteral("R-456")}}));
        }
        KeychainSecureStore keys(service);
        SharedPreferencesManager preferences(file, &keys);
        // Reads the tokens back through a new store opened on the same service name and
        // preferences file.
        const Tokens tokens = awaitTask(preferences.getTokens());
        QCOMPARE(tokens.access, std::optional<QString>(QStringLiteral("A-123")));
        QCOMPARE(tokens.refresh, std::optional<QString>(QStringLiteral("R-456")));

        // Nothing of the tokens is in the preferences file.
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray content = stored.readAll();
        // The ini file must contain neither token value.
        QVERIFY(!content.contains("A-123") && !content.contains("R-456"));

        awaitTask(preferences.clearAuthStorage());
        const Tokens cleared = awaitTask(preferences.getTokens());
        // After clearAuthStorage the access token reads as an empty string rather than as absent,
        // and isLogin reads false.
        QCOMPARE(cleared.access, std::optional<QString>(QString()));
        QCOMPARE(awaitTask(preferences.readPref<bool>(QStringLiteral("isLogin"))),
                 std::optional<bool>(false));
    }

    void aLockedKeyringIsAFailureNotAMissingEntry() {
        // A locked keyring hides its entries; taking that for "no entry" would let the caller
        // create a new book key over the old one.
        SKIP_WITHOUT_KEYRING();
        const QString service =
            QStringLiteral("halora-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
        KeychainSecureStore keys(service);
        QVERIFY(!awaitTask(keys.write(QStringLiteral("book_key_v1"), QStringLiteral("K"))));
        // Calls a Secret Service method over the session bus on the default collection alias and
        // returns the exit code of dbus-send.
        const auto secretService = [](const QString &method) {
            return QProcess::execute(
                QStringLiteral("dbus-send"),
                {"--session", "--print-reply", "--dest=org.freedesktop.secrets",
                 "/org/freedesktop/secrets", "org.freedesktop.Secret.Service." + method,
                 "array:objpath:/org/freedesktop/secrets/aliases/default"});
        };
        // Locks the default collection; an exit code of 0 means dbus-send succeeded.
        QCOMPARE(secretService(QStringLiteral("Lock")), 0);
        const SecureStore::ReadResult locked = awaitTask(keys.read(QStringLiteral("book_key_v1")));
        // A read from the locked keyring must report Failed with an error text, not the status of
        // a missing entry.
        QCOMPARE(int(locked.status), int(SecureStore::ReadResult::Status::Failed));
        QVERIFY(!locked.error.isEmpty());
    }

    void aSelfSignedServiceIsRefused() {
        const QString key = m_dir.filePath(QStringLiteral("key.pem"));
        const QString certificate = m_dir.filePath(QStringLiteral("cert.pem"));
        QCOMPARE(QProcess::execute(QStringLiteral("openssl"),
                                   {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", key,
                                    "-out", certificate, "-days", "1", "-subj", "/CN=127.0.0.1",
                                    "-addext", "subjectAltName=IP:127.0.0.1"}),
                 0);
        QFile keyFile(key);
        QFile certificateFile(certificate);
        QVERIFY(keyFile.open(QIODevice::ReadOnly) && certificateFile.open(QIODevice::ReadOnly));
        QSslConfiguration configuration = QSslConfiguration::defaultConfiguration();
        configuration.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Rsa));
        configuration.setLocalCertificate(QSslCertificate(certificateFile.readAll()));
        QSslServer server;
        server.setSslConfiguration(configuration);
        int requests = 0;
        // Each accepted socket counts a request when data arrives and answers with a fixed JSON
        // reply, so a count above zero would mean the client sent its request over this
        // connection.
        connect(&server, &QSslServer::pendingConnectionAvailable, this, [&] {
            while (QTcpSocket *socket = server.nextPendingConnection()) {
                connect(socket, &QTcpSocket::readyRead, socket, [&requests, socket] {
                    ++requests;
                    socket->write("HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n{}");
                    socket->disconnectFromHost();
                });
            }
        });
        // Port 0 lets the system choose a free port, which serverPort reads back.
        QVERIFY(server.listen(QHostAddress::LocalHost, 0));

        SharedPreferencesManager preferences(m_dir.filePath(QStringLiteral("p.ini")));
        // The https base URL makes the client connect to the local server over TLS.
        APIClient client(QStringLiteral("https://127.0.0.1:%1").arg(server.serverPort()),
                         preferences);
        const auto response = awaitTask(
            client.get(APIParam<Empty>{QStringLiteral("/faq"), &Empty::fromJson, {}, {}, {}}));
        QVERIFY(!response.data);
        QVERIFY(response.error && response.error->isConnectionError());
        // The server never received a request, so the client gave up before sending one.
        QCOMPARE(requests, 0);
    }
};

QTEST_GUILESS_MAIN(TestSessionSecurity)
#include "test_session_security.moc"
