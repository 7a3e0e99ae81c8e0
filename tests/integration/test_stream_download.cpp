// Large book streams received as fast as loopback delivers them, many times over. Built with
// AddressSanitizer: a wake-up of a wait that is already gone shows up here as a report.

#include <QCryptographicHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QTest>

#include "api/stream_response.h"
#include "support/await_task.h"
#include "support/service_process.h"

using namespace halora;

namespace {

const QString largeBook = QStringLiteral("b-besar-100mb");

QJsonObject postJson(QNetworkAccessManager &network, const QUrl &url, const QJsonObject &body,
                     const QByteArray &token = {}) {
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
    if (!token.isEmpty())
        request.setRawHeader("Authorization", "Bearer " + token);
    QNetworkReply *reply = network.post(request, QJsonDocument(body).toJson());
    QEventLoop loop;
    QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return QJsonDocument::fromJson(reply->readAll()).object();
}

// Reads a stream to its end, working on each block as the book store does (so that the reply
// signals more than once while a block is handled), and returns the number of bytes.
halora::Task<qint64> drain(QNetworkAccessManager &network, QNetworkRequest request) {
    StreamResponse response = co_await openReplyStream(network, request, {});
    if (!response.data)
        co_return -1;
    qint64 total = 0;
    QCryptographicHash digest(QCryptographicHash::Sha256);
    while (const std::optional<QByteArray> block = co_await response.data->next()) {
        digest.addData(*block);
        total += block->size();
    }
    co_return digest.result().isEmpty() ? -1 : total;
}

}  // namespace

class TestStreamDownload : public QObject {
    Q_OBJECT

private slots:
    void aLargeBookStreamsRepeatedlyWithoutMemoryErrors() {
        ServiceProcess service;
        QVERIFY(service.isRunning());
        QNetworkAccessManager network;
        const QString digest = QString::fromLatin1(
            QCryptographicHash::hash("halora123", QCryptographicHash::Sha256).toHex());
        const QJsonObject login =
            postJson(network, QUrl(service.baseUrl() + "/auth/login"),
                     {{"username", "ani"}, {"password", digest}, {"idPerpustakaan", "p-unhal"}});
        const QByteArray token = login.value("result")
                                     .toObject()
                                     .value("token")
                                     .toObject()
                                     .value("accessToken")
                                     .toString()
                                     .toUtf8();
        QVERIFY(!token.isEmpty());
        const QJsonObject loan =
            postJson(network, QUrl(service.baseUrl() + "/pinjam"),
                     {{"bukuPerpustakaanId", "h-p-unhal-" + largeBook}}, token);
        QVERIFY2(loan.value("result").isObject(), QJsonDocument(loan).toJson().constData());

        QNetworkRequest request(QUrl(service.baseUrl() + "/asset/" + largeBook + "-file"));
        request.setRawHeader("Authorization", "Bearer " + token);
        const qint64 expected = awaitTask(drain(network, request));
        QVERIFY(expected > 90 * 1024 * 1024);
        for (int round = 1; round < 30; ++round)
            QCOMPARE(awaitTask(drain(network, request)), expected);
    }
};

QTEST_GUILESS_MAIN(TestStreamDownload)
#include "test_stream_download.moc"
