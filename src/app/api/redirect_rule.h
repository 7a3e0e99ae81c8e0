#pragma once

#include <QObject>
#include <QUrl>
#include <optional>

class QNetworkReply;

namespace halora {

// The HTTPS rule: any HTTPS address, plain HTTP only to this machine (where the substitute
// service runs).
bool isAllowedUrl(const QUrl &url);
// Scheme, host and port alike: where a request's credentials may go.
bool isSameOrigin(const QUrl &first, const QUrl &second);

// Decides every redirect of one reply, which must come from a manager whose redirect policy is
// `QNetworkRequest::UserVerifiedRedirectPolicy`. A hop is followed only when it keeps to the
// HTTPS rule and to the origin of the first address: the request carries the member's token,
// which Qt would send to wherever the redirect points. Any other hop ends the reply (aborted,
// so it fails like a lost connection); a hop to another origin that the HTTPS rule allows is
// kept in `crossOriginTarget`, for a caller that may fetch it again without the token.
class RedirectRule : public QObject {
public:
    explicit RedirectRule(QNetworkReply *reply);

    const std::optional<QUrl> &crossOriginTarget() const { return m_crossOriginTarget; }

private:
    QUrl m_origin;
    std::optional<QUrl> m_crossOriginTarget;
};

}  // namespace halora
