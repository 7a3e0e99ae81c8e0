#pragma once

#include <sys/prctl.h>
#include <QEventLoop>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QRegularExpression>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>
#include <QUrlQuery>
#include <csignal>

// The substitute service, started for one test on a free port with a fresh data folder.
class ServiceProcess {
public:
    explicit ServiceProcess(QStringList flags = {}) {
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        // A test that aborts must not leave its service behind: it would hold the test runner's
        // output open, and the runner would wait for it forever.
        m_process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
        m_process.start(QStringLiteral(HALORA_SERVICE_PATH),
                        QStringList{QStringLiteral("--data"), m_data.path(),
                                    QStringLiteral("--port"), QStringLiteral("0")} +
                            flags);
        QByteArray output;
        const QRegularExpression ready(
            QStringLiteral("listening on (http://127\\.0\\.0\\.1:\\d+)"));
        while (m_process.waitForReadyRead(20000)) {
            output += m_process.readAllStandardOutput();
            const QRegularExpressionMatch match = ready.match(QString::fromUtf8(output));
            if (match.hasMatch()) {
                m_baseUrl = match.captured(1);
                return;
            }
        }
    }
    ~ServiceProcess() {
        m_process.terminate();
        if (!m_process.waitForFinished(5000))
            m_process.kill();
    }

    bool isRunning() const { return !m_baseUrl.isEmpty(); }
    QString baseUrl() const { return m_baseUrl; }
    QString dataDir() const { return m_data.path(); }
    // The running service itself, for tests that signal it or wait for its end.
    QProcess &process() { return m_process; }

    // Calls one of the service's test controls and returns the reply status.
    int admin(const QByteArray &method, const QString &path, const QByteArray &body = "{}") {
        QNetworkAccessManager network;
        QNetworkRequest request(QUrl(m_baseUrl + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
        QNetworkReply *reply = network.sendCustomRequest(request, method, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        reply->deleteLater();
        return status;
    }

    // How many requests the service has answered whose method and path begin with `prefix`
    // ("GET /topup/"); -1 when it could not be asked.
    int hits(const QString &prefix) {
        QNetworkAccessManager network;
        QUrl url(m_baseUrl + QStringLiteral("/__admin/hits"));
        QUrlQuery query;
        query.addQueryItem(QStringLiteral("prefix"), prefix);
        url.setQuery(query);
        QNetworkReply *reply = network.get(QNetworkRequest(url));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10000, &loop, &QEventLoop::quit);
        loop.exec();
        const QJsonValue hits = QJsonDocument::fromJson(reply->readAll())
                                    .object()
                                    .value(QStringLiteral("result"))
                                    .toObject()
                                    .value(QStringLiteral("hits"));
        reply->deleteLater();
        return hits.isDouble() ? hits.toInt() : -1;
    }

private:
    QTemporaryDir m_data;
    QProcess m_process;
    QString m_baseUrl;
};
