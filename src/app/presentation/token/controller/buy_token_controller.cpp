#include "presentation/token/controller/buy_token_controller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "core/routes.h"
#include "presentation/shared/service_failure.h"
#include "presentation/token/controller/token_format.h"
#include "session/session.h"
#include "utils/formatting.h"

namespace halora {

namespace {

const QString pending = QStringLiteral("PENDING");
const QString paid = QStringLiteral("PAID");

bool ended(const QString &status) {
    return status == QLatin1String("PAID") || status == QLatin1String("EXPIRED") ||
           status == QLatin1String("FAILED");
}

}  // namespace

BuyTokenController::BuyTokenController(APIClient &client, Messages &messages, Router &router,
                                       Session &session, Timing timing, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_messages(messages)
    , m_router(router)
    , m_session(session)
    , m_timing(std::move(timing))
    , m_pause(m_timing.pollInterval) {
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &BuyTokenController::poll);
    m_clock.setInterval(1000);
    connect(&m_clock, &QTimer::timeout, this, [this] {
        emit timeLeftChanged();
        if (!waiting() || m_timing.now() >= m_deadline)
            m_clock.stop();
    });
}

void BuyTokenController::onInit() {
    loadPaket();
}

void BuyTokenController::onClose() {
    m_closed = true;
    stopPolling();
}

void BuyTokenController::loadPaket() {
    guarded(this, muatPaket(), [this](const QString &message) {
        m_paketLoading = false;
        emit packagesChanged();
        m_messages.showSnackbarGagal(message);
    });
}

Task<void> BuyTokenController::muatPaket() {
    QPointer<BuyTokenController> self(this);
    m_paketLoading = true;
    emit packagesChanged();
    const APIResponse<PaketTokenList> reply = co_await endpoints::getPaketToken(m_client);
    if (!self)
        co_return;
    if (reply.data)
        m_packages.setPackages(reply.data->listPaketToken());
    else
        showServiceFailure(m_messages, reply);
    m_paketLoading = false;
    emit packagesChanged();
}

void BuyTokenController::setCustomText(const QString &text) {
    m_customText = text;
    m_customAmount = parseCustomAmount(text);
    emit customAmountChanged();
}

QString BuyTokenController::customRupiah() const {
    return formatRupiah(m_customAmount * hargaPerToken);
}

QString BuyTokenController::customError() const {
    return customAmountError(m_customText);
}

void BuyTokenController::submitTopup(int row, const QString &metode, const QString &bankCode) {
    if (row < 0 || row >= m_packages.packages().size())
        return;
    const PaketToken &paket = m_packages.packages().at(row);
    guarded(this,
            submit(bankCode, metode, paket.id().isNull() ? QStringLiteral("") : paket.id(), {}),
            [this](const QString &message) {
                setOrdering(false);
                m_messages.showSnackbarGagal(message);
            });
}

void BuyTokenController::submitCustomTopup(const QString &metode, const QString &bankCode) {
    if (m_customAmount <= 0)
        return;
    guarded(this, submit(bankCode, metode, std::nullopt, m_customAmount * hargaPerToken),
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
    const std::optional<QString> bank =
        metode == QLatin1String("VA") ? std::optional<QString>(bankCode) : std::nullopt;
    const APIResponse<Topup> reply =
        co_await endpoints::postTopup(m_client, bank, customAmount, metode, paketTokenId);
    if (!self)
        co_return;
    setOrdering(false);
    if (!reply.data || reply.data->id().isEmpty()) {
        showServiceFailure(m_messages, reply);
        co_return;
    }
    m_topup = *reply.data;
    m_status = m_topup->status().isEmpty() ? pending : m_topup->status();
    m_deadline = parseIsoDateTime(m_topup->text(QStringLiteral("expiresAt")));
    emit topupChanged();
    emit timeLeftChanged();
    if (waiting())
        m_clock.start();
    m_router.push(Routes::topupDetail,
                  QVariantMap{{QStringLiteral("controller"), QVariant::fromValue(this)}});
    startPolling();
}

void BuyTokenController::startPolling() {
    if (m_closed || ended(m_status))
        return;
    m_pause = m_timing.pollInterval;
    setPolling(true);
    // One timer for the whole controller: a newer order takes over the tracking.
    m_pollTimer.start(m_pause);
}

void BuyTokenController::stopPolling() {
    m_pollTimer.stop();
    setPolling(false);
}

void BuyTokenController::poll() {
    if (!m_polling || m_closed || !m_topup)
        return;
    guarded(this, periksa(m_topup->id(), true), [this](const QString &) {
        // Unreadable replies count as failed checks: ask again later.
        if (m_polling) {
            m_pause = std::min(m_pause * 2, m_timing.longestPause);
            m_pollTimer.start(m_pause);
        }
    });
}

void BuyTokenController::checkStatus() {
    const QString id = m_topup ? m_topup->id() : QString();
    guarded(this, periksa(id, false),
            [this](const QString &message) { m_messages.showSnackbarGagal(message); });
}

Task<void> BuyTokenController::periksa(QString id, bool silent) {
    QPointer<BuyTokenController> self(this);
    const APIResponse<Topup> reply = co_await endpoints::getTopupStatus(m_client, id);
    if (!self)
        co_return;
    // A reply about a payment ordered before the present one changes nothing.
    if (!m_topup || m_topup->id() != id)
        co_return;
    // A check that was on its way when the payment ended (the timer's and the button's at once)
    // has nothing more to tell.
    if (ended(m_status))
        co_return;
    const bool fromPolling = silent;
    if (!reply.data || reply.data->status().isEmpty()) {
        if (!silent)
            showServiceFailure(m_messages, reply);
        if (fromPolling && m_polling) {
            m_pause = std::min(m_pause * 2, m_timing.longestPause);
            m_pollTimer.start(m_pause);
        }
        co_return;
    }
    // The record as the service has it now: a number or code given late shows up too.
    m_topup = *reply.data;
    m_deadline = parseIsoDateTime(m_topup->text(QStringLiteral("expiresAt")));
    m_status = reply.data->status();
    emit topupChanged();
    emit timeLeftChanged();
    if (waiting() && !m_clock.isActive())
        m_clock.start();
    if (m_status == paid) {
        stopPolling();
        m_messages.showSnackbarSukses(
            QStringLiteral("Pembayaran berhasil! Token telah ditambahkan."));
        co_await selesai();
        co_return;
    }
    if (ended(m_status)) {
        stopPolling();
        if (!silent)
            m_messages.showSnackbarGagal(QStringLiteral("Pembayaran ") + m_status);
        co_return;
    }
    // The service decides when a payment has expired, not this device's clock: tracking goes on
    // past the deadline shown until the service says so.
    if (fromPolling && m_polling) {
        m_pause = m_timing.pollInterval;
        m_pollTimer.start(m_pause);
    }
}

Task<void> BuyTokenController::selesai() {
    QPointer<BuyTokenController> self(this);
    co_await m_session.reloadProfile();
    if (!self || m_closed)
        co_return;
    m_router.backTo(Routes::token);
}

bool BuyTokenController::copyVaNumber() {
    if (!m_topup || m_topup->vaNumber().isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(m_topup->vaNumber());
    m_messages.showSnackbarSukses(QStringLiteral("Nomor VA disalin"));
    return true;
}

bool BuyTokenController::qris() const {
    return m_topup && m_topup->metode() == QLatin1String("QRIS");
}

QString BuyTokenController::vaTitle() const {
    return (QStringLiteral("Virtual Account ") + (m_topup ? m_topup->bankCode() : QString()))
        .trimmed();
}

QString BuyTokenController::vaNumber() const {
    return m_topup && !m_topup->vaNumber().isEmpty() ? m_topup->vaNumber() : QStringLiteral("-");
}

QString BuyTokenController::qrString() const {
    return m_topup ? m_topup->qrString() : QString();
}

QString BuyTokenController::totalText() const {
    return formatRupiah(m_topup ? m_topup->harga() : std::nullopt);
}

QString BuyTokenController::tokenText() const {
    return formatJumlahToken(m_topup ? m_topup->jumlahToken() : std::nullopt) +
           QStringLiteral(" token");
}

bool BuyTokenController::waiting() const {
    return m_topup && m_status == pending && m_deadline.isValid();
}

QString BuyTokenController::deadlineText() const {
    if (!waiting())
        return QString();
    const QDateTime local = m_deadline.toLocalTime();
    return QStringLiteral("Bayar sebelum ") + formatTanggal(local) + QStringLiteral(", pukul ") +
           local.toString(QStringLiteral("HH.mm"));
}

QString BuyTokenController::timeLeft() const {
    if (!waiting())
        return QString();
    const qint64 seconds = m_timing.now().secsTo(m_deadline);
    if (seconds <= 0)
        return QStringLiteral("Waktu pembayaran habis");
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void BuyTokenController::setPolling(bool polling) {
    if (m_polling == polling)
        return;
    m_polling = polling;
    emit pollingChanged();
}

void BuyTokenController::setOrdering(bool ordering) {
    if (m_ordering == ordering)
        return;
    m_ordering = ordering;
    emit orderingChanged();
}

}  // namespace halora
