#include "api/stream_response.h"

#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <coroutine>
#include <stdexcept>

#include "api/redirect_rule.h"

namespace halora {

namespace {

// Wakes a waiting coroutine on more data, the end of the reply, or the end of a time limit.
// It owns its timer and its connections, and resumes the waiting coroutine through the event
// loop with itself as the context: a wake-up that arrives after the wait (and its waiter) is
// gone is dropped instead of touching freed memory. Several signals before the coroutine runs
// wake it once.
class ReplyWaiter : public QObject {
public:
    explicit ReplyWaiter(QNetworkReply *reply) {
        connect(reply, &QNetworkReply::readyRead, this, [this] { wake(true); });
        connect(reply, &QNetworkReply::finished, this, [this] { wake(true); });
        connect(reply, &QNetworkReply::metaDataChanged, this, [this] { wake(true); });
        connect(reply, &QObject::destroyed, this, [this] { wake(true); });
        m_timer.setSingleShot(true);
        connect(&m_timer, &QTimer::timeout, this, [this] { wake(false); });
    }

    // co_await waiter.wait(limit): true when the reply moved, false when the limit passed.
    auto wait(std::chrono::milliseconds limit) {
        struct Awaiter {
            ReplyWaiter *waiter;
            std::chrono::milliseconds limit;
            bool await_ready() const noexcept { return false; }
            void await_suspend(std::coroutine_handle<> handle) {
                waiter->m_handle = handle;
                waiter->m_woken = false;
                waiter->m_timer.start(limit);
            }
            bool await_resume() const noexcept { return waiter->m_woken; }
        };
        return Awaiter{this, limit};
    }

private:
    void wake(bool moved) {
        if (!m_handle || m_resumePosted)
            return;
        m_timer.stop();
        m_woken = moved;
        m_resumePosted = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_resumePosted = false;
                std::exchange(m_handle, {}).resume();
            },
            Qt::QueuedConnection);
    }

    QTimer m_timer;
    std::coroutine_handle<> m_handle;
    bool m_woken = false;
    bool m_resumePosted = false;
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

    Task<std::optional<QByteArray>> next() override {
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
                // A body shorter than announced was cut off on the way, whatever the transport
                // reported (it may see the connection close as a normal end).
                if (m_total >= 0 && m_received != m_total &&
                    !m_reply->hasRawHeader("Content-Encoding"))
                    throw std::runtime_error("the download broke off before its end");
                co_return std::nullopt;
            }
            // A reply that stalls longer than the receive limit is cut off.
            const bool moved = co_await m_waiter.wait(responseTimeout);
            if (!moved && m_reply)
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

Task<StreamResponse> openReplyStream(QNetworkAccessManager &network, QNetworkRequest request,
                                     StreamProgress progress) {
    QNetworkReply *reply = network.get(request);
    const RedirectRule *redirects = new RedirectRule(reply);
    // Wait for the status line and headers (or the failure) before handing out the stream.
    {
        ReplyWaiter waiter(reply);
        QPointer<QNetworkReply> guard(reply);
        // A redirect's status arrives before the redirect is decided (followed, or refused and
        // the reply ended): the wait goes on until the answer that stays.
        const auto decided = [reply] {
            const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
            return status.isValid() && (status.toInt() < 300 || status.toInt() >= 400);
        };
        while (guard && !reply->isFinished() && !decided()) {
            const bool moved = co_await waiter.wait(responseTimeout);
            if (!moved && guard)
                reply->abort();
        }
        if (!guard)
            co_return StreamResponse::failed(QStringLiteral("cancelled"));
    }
    StreamResponse response;
    response.crossOriginTarget = redirects->crossOriginTarget();
    response.contentType = reply->header(QNetworkRequest::ContentTypeHeader).toByteArray();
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
