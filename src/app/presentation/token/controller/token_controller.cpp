/*
 * Drives the token page: it fetches the service's voucher sources, shows them behind the member's
 * own library in the voucher sheet, and runs voucher redemption with a button state. The
 * constructor fills the sheet at once from the session, and profile or campus changes refill it.
 * onInit stores the service's list in m_loaded, which every later refill reuses. Redemption runs
 * redeem then redeemKode, with the button held at Loading until the reply; a success empties the
 * code and reloads the session's profile.
 */
#include "presentation/token/controller/token_controller.h"

#include <QPointer>
#include <QUrl>

#include "api/endpoints.h"
#include "api/service_failure.h"
#include "constants/app_settings.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "session/session.h"
#include "shared/ui_states.h"
#include "shared/ui_utils.h"
#include "utils/formatting.h"

namespace halora {

TokenController::TokenController(APIClient &client, Messages &messages, Session &session,
                                 QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_messages(messages)
    , m_session(session)
    , m_redeemState(ButtonState::Disable) {
    // Refilling on these signals keeps the first card's name, logo and chat link in step with the
    // session, reusing the last m_loaded so no new request is sent.
    connect(&m_session, &Session::profileChanged, this, &TokenController::showSources);
    connect(&m_session, &Session::campusChanged, this, &TokenController::showSources);
    showSources();
}

void TokenController::onInit() {
    guarded(this, loadSources(),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

Task<void> TokenController::loadSources() {
    // The controller may be destroyed while the request is awaited; the QPointer is then null and
    // the coroutine returns before touching any member.
    QPointer<TokenController> self(this);
    const APIResponse<VoucherInfoAll> reply = co_await endpoints::getVoucherInfoAll(m_client);
    if (!self)
        co_return;
    if (!reply.data) {
        showServiceFailure(m_messages, reply);
        co_return;
    }
    m_loaded = reply.data->listGetVoucher();
    showSources();
}

void TokenController::showSources() {
    const UiUtils utils;
    const std::optional<AuthProfile> &profile = m_session.profile();
    const std::optional<Perpustakaan> library = profile ? profile->perpustakaan() : std::nullopt;
    const std::optional<Perpustakaan> &campus = m_session.campus();
    // The campus's own phone wins; the profile's library number is used only when there is no
    // campus or its number is empty. For example, campus "" and library "0812" gives "0812"; with
    // neither, the link is empty.
    const QString phone = campus && !campus->noTelepon().isEmpty()
                              ? campus->noTelepon()
                              : (library ? library->noTelepon() : QString());
    // The library's card always comes first, even before the service's list has arrived; a missing
    // name shows "-".
    QList<VoucherSource> sources{
        {library && !library->nama().isEmpty() ? library->nama() : QStringLiteral("-"),
         utils.publicAsset(m_session.campusLogoId()), libraryChatLink(phone)}};
    for (const GetVoucher &voucher : m_loaded) {
        const std::optional<Icon> icon = voucher.icon();
        sources.append({voucher.judul().isEmpty() ? QStringLiteral("-") : voucher.judul(),
                        utils.publicAsset(icon ? icon->id() : QString()), voucher.link()});
    }
    m_sources.setSources(sources);
}

QString TokenController::libraryChatLink(const QString &phone) {
    if (phone.trimmed().isEmpty())
        return QString();
    // The trimmed number is percent-encoded, so " +62 812 " is sent as "%2B62%20812".
    return AppSettings::chatUrl() + QStringLiteral("?phone=") +
           QString::fromLatin1(QUrl::toPercentEncoding(phone.trimmed()));
}

void TokenController::onChanged(const QString &text) {
    m_kode = text;
    emit kodeChanged();
    // While a redemption is on its way the button stays Loading whatever is typed; the reply or
    // the failure handler sets it from the text afterwards.
    if (m_redeemState != ButtonState::Loading)
        setRedeemState(text.isEmpty() ? ButtonState::Disable : ButtonState::Enable);
}

void TokenController::redeem() {
    // A second press during a redemption is dropped, so a double tap sends only one request.
    if (m_kode.isEmpty() || m_redeemState == ButtonState::Loading)
        return;
    setRedeemState(ButtonState::Loading);
    guarded(this, redeemKode(m_kode), [this](const QString &message) {
        // The state comes from the field as it is now, which the member may have edited while the
        // request ran.
        setRedeemState(m_kode.isEmpty() ? ButtonState::Disable : ButtonState::Enable);
        m_messages.showSnackbarGagal(message);
    });
}

void TokenController::submit() {
    redeem();
}

Task<void> TokenController::redeemKode(QString kode) {
    QPointer<TokenController> self(this);
    const APIResponse<Redeem> reply = co_await endpoints::redeemVoucher(m_client, kode);
    if (!self)
        co_return;
    if (!reply.data) {
        // Judged from m_kode as it is now rather than from the code that was sent, since typing
        // continues during the request.
        setRedeemState(m_kode.isEmpty() ? ButtonState::Disable : ButtonState::Enable);
        showServiceFailure(m_messages, reply);
        co_return;
    }
    m_kode.clear();
    emit kodeChanged();
    // Disable, not Enable, because the field has just been emptied.
    setRedeemState(ButtonState::Disable);
    m_messages.showSnackbarSukses(QStringLiteral("Voucher berhasil digunakan!"));
    // The new balance comes with the profile; the session tells every screen that shows it.
    guarded(this, m_session.reloadProfile(), [](const QString &) {});
}

void TokenController::openSource(const QString &link) {
    const QUrl url(link, QUrl::StrictMode);
    const bool web =
        url.scheme() == QLatin1String("https") || url.scheme() == QLatin1String("http");
    // Any scheme other than http or https, or a launch that returns false, shows the failure
    // snackbar instead.
    if (!web || !launchUrl(link))
        m_messages.showSnackbarGagal(QStringLiteral("Tautan tidak dapat dibuka"));
}

void TokenController::setRedeemState(ButtonState::Value state) {
    // Emits only on a real change, so repeated calls with the same state cause no extra QML
    // updates.
    if (m_redeemState == state)
        return;
    m_redeemState = state;
    emit redeemStateChanged();
}

}  // namespace halora
