#pragma once

#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include "core/task.h"

#include "core/byte_source.h"

namespace halora {

// Bytes received so far and the declared total length (-1 when the reply declares none).
using StreamProgress = std::function<void(qint64 received, qint64 total)>;

// The outcome of opening a streamed reply: the stream when the service answered 2xx, otherwise
// the status (absent when no reply arrived) and a description of the failure.
struct StreamResponse {
    // No stream, for the reason given.
    static StreamResponse failed(QString why) {
        StreamResponse response;
        response.error = std::move(why);
        return response;
    }

    std::unique_ptr<ByteSource> data;
    std::optional<int> statusCode;
    QString error;
    // The type the reply declared ("application/pdf"), empty when it declared none.
    QByteArray contentType;
    // The reply was redirected to another origin and not followed (see RedirectRule).
    std::optional<QUrl> crossOriginTarget;
};

// GETs `request` and hands the reply body over as a stream of blocks, reporting progress once
// per block before the block is passed on. The reply is aborted when the stream is dropped.
Task<StreamResponse> openReplyStream(QNetworkAccessManager &network, QNetworkRequest request,
                                     StreamProgress progress);

}  // namespace halora
