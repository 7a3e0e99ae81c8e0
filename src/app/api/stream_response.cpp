#include "api/stream_response.h"

#include <QCoroSignal>
#include <QNetworkReply>
#include <QPointer>
#include <stdexcept>

namespace halora {

namespace {

// Wakes a waiting coroutine on either more data or the end of the reply.
class ReplyWaiter : public QObject {
    Q_OBJECT
public:
    explicit ReplyWaiter(QNetworkReply *reply) {
        connect(reply, &QNetworkReply::readyRead, this, &ReplyWaiter::woken);
        connect(reply, &QNetworkReply::finished, this, &ReplyWaiter::woken);
        connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyWaiter::woken);
    }
signals:
    void woken();
};

constexpr qint64 maxBlock = 1024 * 1024;
constexpr std::chrono::seconds responseTimeout(30);

class ReplyByteSource : public ByteSource {
public:
    ReplyByteSource(QNetworkReply *reply, StreamProgress progress)
        : m_reply(reply), m_waiter(reply), m_progress(std::move(progress)) {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        m_total = length.isValid() ? length.toLongLong() : -1;
    }

    ~ReplyByteSource() override {
        if (m_reply) {
            m_reply->abort();
            m_reply->deleteLater();
        }
    }

    QCoro::Task<std::optional<QByteArray>> next() override {
        while (m_reply) {
            if (m_reply->bytesAvailable() > 0) {
                QByteArray block = m_reply->read(std::min(m_reply->bytesAvailable(), maxBlock));
                m_received += block.size();
                if (m_progress)
                    m_progress(m_received, m_total);
                co_return block;
            }
            if (m_reply->isFinished()) {
                if (m_reply->error() != QNetworkReply::NoError)
                    throw std::runtime_error("the download broke off: " +
                                             m_reply->errorString().toStdString());
                co_return std::nullopt;
            }
            // A reply that stalls longer than the receive limit is cut off.
            const auto woken = co_await qCoro(&m_waiter, &ReplyWaiter::woken, responseTimeout);
            if (!woken && m_reply)
                m_reply->abort();
        }
        throw std::runtime_error("the download was cancelled");
    }

private:
    QPointer<QNetworkReply> m_reply;
    ReplyWaiter m_waiter;
    StreamProgress m_progress;
    qint64 m_received = 0;
    qint64 m_total = -1;
};

}  // namespace

QCoro::Task<StreamResponse> openReplyStream(QNetworkAccessManager &network, QNetworkRequest request,
                                            StreamProgress progress) {
    QNetworkReply *reply = network.get(request);
    // Wait for the status line and headers (or the failure) before handing out the stream.
    {
        ReplyWaiter waiter(reply);
        QPointer<QNetworkReply> guard(reply);
        while (guard && !reply->isFinished() &&
               !reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid()) {
            const auto woken = co_await qCoro(&waiter, &ReplyWaiter::woken, responseTimeout);
            if (!woken && guard)
                reply->abort();
        }
        if (!guard)
            co_return StreamResponse{nullptr, std::nullopt, QStringLiteral("cancelled")};
    }
    StreamResponse response;
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (status.isValid())
        response.statusCode = status.toInt();
    const bool succeeded =
        response.statusCode && *response.statusCode >= 200 && *response.statusCode < 300;
    if (!succeeded) {
        response.error = reply->errorString();
        reply->abort();
        reply->deleteLater();
        co_return response;
    }
    response.data = std::make_unique<ReplyByteSource>(reply, std::move(progress));
    co_return response;
}

}  // namespace halora

#include "stream_response.moc"
