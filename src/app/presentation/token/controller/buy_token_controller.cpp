/*
 * Drives the token purchase page: it loads the packages, derives the price per token from them,
 * keeps the free-amount field's tokens and price up to date, and orders either a package or a free
 * amount. Both kinds of order go through one submit path, which refuses a second order while one
 * is in flight and opens the payment detail screen with the returned id. Failures show either in
 * the packages' load state or as a failure snackbar.
 */
#include "presentation/token/controller/buy_token_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "api/service_failure.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "core/routes.h"
#include "presentation/token/controller/token_format.h"
#include "utils/formatting.h"

namespace halora {

BuyTokenController::BuyTokenController(APIClient &client, Messages &messages, Router &router,
                                       QObject *parent)
    : Controller(parent), m_client(client), m_messages(messages), m_router(router) {}

void BuyTokenController::onInit() {
    loadPaket();
}

void BuyTokenController::loadPaket() {
    // Anything thrown while loading ends up in the packages' load state with its message.
    guarded(this, loadPackages(),
            [this](const QString &message) { m_packagesState.fail(message); });
}

Task<void> BuyTokenController::loadPackages() {
    QPointer<BuyTokenController> self(this);
    m_packagesState.start();
    const APIResponse<PaketTokenList> reply = co_await endpoints::getPaketToken(m_client);
    if (!self)
        co_return;
    if (!reply.data) {
        m_packagesState.fail(serviceFailure(reply).text);
        co_return;
    }
    m_packages.setPackages(reply.data->listPaketToken());
    m_packagesState.finish();
    emit packagesChanged();
    // The per-token price comes from the loaded packages, and the field's current text is then
    // read again against that price.
    m_perToken = hargaPerToken(m_packages.packages());
    setCustomText(m_customText);
}

void BuyTokenController::setCustomText(const QString &text) {
    m_customText = text;
    // Recomputed from the raw text on every change, and the signal is sent even when the result is
    // the same.
    m_custom = readCustomAmount(text, m_perToken);
    emit customAmountChanged();
}

QString BuyTokenController::perTokenText() const {
    // Empty until a price per token could be derived.
    return m_perToken ? formatRupiah(*m_perToken) + QStringLiteral(" per token") : QString();
}

void BuyTokenController::submitTopup(int row, const QString &metode, const QString &bankCode) {
    // A row outside the loaded list is ignored without any message.
    if (row < 0 || row >= m_packages.packages().size())
        return;
    const PaketToken &paket = m_packages.packages().at(row);
    // A null package id is sent as an empty string rather than left out.
    guarded(this,
            submit(bankCode, metode, paket.id().isNull() ? QStringLiteral("") : paket.id(), {}),
            [this](const QString &message) {
                // A thrown failure must clear ordering, or submit would refuse every later order.
                setOrdering(false);
                m_messages.showSnackbarGagal(message);
            });
}

void BuyTokenController::submitCustomTopup(const QString &metode, const QString &bankCode) {
    // Only an amount of at least one token reaches the service.
    if (!customValid())
        return;
    // The rupiah shown is what is sent: the service gives back the tokens it buys at its price.
    guarded(this, submit(bankCode, metode, std::nullopt, m_custom.harga),
            [this](const QString &message) {
                setOrdering(false);
                m_messages.showSnackbarGagal(message);
            });
}

Task<void> BuyTokenController::submit(QString bankCode, QString metode,
                                      std::optional<QString> paketTokenId,
                                      std::optional<qint64> customAmount) {
    // A second tap while the first order is on its way would open a second payment.
    if (m_ordering)
        co_return;
    QPointer<BuyTokenController> self(this);
    setOrdering(true);
    // A bank code is sent only for the "VA" method; any other method sends none, even when a code
    // is passed.
    const std::optional<QString> bank =
        metode == QLatin1String("VA") ? std::optional<QString>(bankCode) : std::nullopt;
    const APIResponse<Topup> reply =
        co_await endpoints::postTopup(m_client, bank, customAmount, metode, paketTokenId);
    if (!self)
        co_return;
    // Cleared before the reply is judged, so a failed order can be placed again.
    setOrdering(false);
    // A reply without an id cannot open the payment screen, so it is shown as a failure.
    if (!reply.data || reply.data->id().isEmpty()) {
        showServiceFailure(m_messages, reply);
        co_return;
    }
    m_router.push(Routes::topupDetail, QVariantMap{{QStringLiteral("topupId"), reply.data->id()}});
}

void BuyTokenController::setOrdering(bool ordering) {
    if (m_ordering == ordering)
        return;
    m_ordering = ordering;
    emit orderingChanged();
}

}  // namespace halora
