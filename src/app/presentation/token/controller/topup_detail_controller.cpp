/*
 * Follows one top-up payment until the service ends it. check asks for the record, and who asked
 * (the opening screen, the poll timer or the member's button) decides how a bad reply is shown and
 * whether polling starts. Polling is a single-shot timer re-armed after each answer: a good timer
 * reply resets the pause to pollInterval, a bad one doubles it up to longestPause. A one-second
 * clock refreshes the time left while the payment waits. Paid stops polling, reloads the profile
 * and returns to the token page. onClose sets m_closed, which the later steps check.
 */
#include "presentation/token/controller/topup_detail_controller.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QPointer>

#include "api/endpoints.h"
#include "api/service_failure.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "core/routes.h"
#include "presentation/token/controller/token_format.h"
#include "session/session.h"
#include "utils/formatting.h"

namespace halora {

TopupDetailController::TopupDetailController(APIClient &client, Messages &messages, Router &router,
                                             Session &session, QString topupId, Timing timing,
                                             QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_messages(messages)
    , m_router(router)
    , m_session(session)
    , m_topupId(std::move(topupId))
    , m_timing(std::move(timing))
    , m_pause(m_timing.pollInterval) {
    // Single-shot, so the next timer check is only scheduled once the previous one has answered
    // and timer requests never overlap.
    m_pollTimer.setSingleShot(true);
    connect(&m_pollTimer, &QTimer::timeout, this, &TopupDetailController::poll);
    m_clock.setInterval(1000);
    // The clock stops itself once the payment no longer waits or the deadline has passed; that
    // last tick still emits, so timeLeft shows the expired text.
    connect(&m_clock, &QTimer::timeout, this, [this] {
        emit timeLeftChanged();
        if (!waiting() || m_timing.now() >= m_deadline)
            m_clock.stop();
    });
}

void TopupDetailController::onInit() {
    reload();
}

void TopupDetailController::onClose() {
    m_closed = true;
    stopPolling();
}

void TopupDetailController::reload() {
    // An empty id fails at once, without a request.
    if (m_topupId.isEmpty()) {
        m_state.fail(QStringLiteral("Transaksi tidak ditemukan"));
        return;
    }
    m_state.start();
    guarded(this, check(Asker::Screen), [this](const QString &message) { m_state.fail(message); });
}

void TopupDetailController::checkStatus() {
    // Presses are ignored while the member's own check runs, and before the first reading has
    // given a record.
    if (m_checking || !m_topup)
        return;
    m_checking = true;
    emit checkingChanged();
    guarded(this, check(Asker::Member), [this](const QString &message) {
        m_checking = false;
        emit checkingChanged();
        m_messages.showSnackbarGagal(message);
    });
}

void TopupDetailController::poll() {
    // A timeout that lands after stopPolling or onClose does nothing.
    if (!m_polling || m_closed)
        return;
    guarded(this, check(Asker::Timer), [this](const QString &) {
        // An unreadable reply counts as a failed check: ask again later.
        waitLonger();
    });
}

Task<void> TopupDetailController::check(Asker asker) {
    QPointer<TopupDetailController> self(this);
    const APIResponse<Topup> reply = co_await endpoints::getTopupStatus(m_client, m_topupId);
    // The page may be gone by the time the reply arrives; the QPointer guards every later member
    // access.
    if (!self)
        co_return;
    // The member's busy button is cleared before any other return, so no path leaves it spinning.
    if (asker == Asker::Member) {
        m_checking = false;
        emit checkingChanged();
    }
    // A check that was on its way when the payment ended (the timer's and the member's at once)
    // has nothing more to tell.
    if (m_topup && PaymentStatus::ended(m_status))
        co_return;
    // A reply counts as failed when it has no data, carries another payment's id, or has no
    // status.
    if (!reply.data || reply.data->id() != m_topupId || reply.data->status().isEmpty()) {
        const ServiceFailure failure = serviceFailure(reply);
        // Only the screen's first reading fails the page; the timer just waits longer, and the
        // member gets a snackbar while the record already shown stays.
        if (asker == Asker::Screen) {
            m_state.fail(failure.text);
            // The member may try again; meanwhile the payment is asked for later and later.
            if (!m_polling)
                startPolling();
            waitLonger();
        } else if (asker == Asker::Member)
            showServiceFailure(m_messages, reply);
        else
            waitLonger();
        co_return;
    }
    // The record as the service has it now: a number or code given late shows up too.
    m_topup = *reply.data;
    m_status = PaymentStatus::fromService(m_topup->status());
    // Without a readable "expiresAt" the deadline is invalid, so waiting() is false and no
    // deadline or countdown is shown.
    m_deadline = parseIsoDateTime(m_topup->text(QStringLiteral("expiresAt")));
    m_checkedAt = m_timing.now();
    m_state.finish();
    emit topupChanged();
    emit timeLeftChanged();
    // The clock is started only while the payment waits; once that stops, the running clock stops
    // itself on its next tick.
    if (waiting() && !m_clock.isActive())
        m_clock.start();
    if (m_status == PaymentStatus::Paid) {
        stopPolling();
        m_messages.showSnackbarSukses(
            QStringLiteral("Pembayaran berhasil! Token telah ditambahkan."));
        // Awaited so the profile holds the new balance before the router goes back.
        co_await finish();
        co_return;
    }
    if (PaymentStatus::ended(m_status)) {
        stopPolling();
        // Only the member's own check announces an expired or failed payment; the screen already
        // shows it through statusText.
        if (asker == Asker::Member)
            m_messages.showSnackbarGagal(statusText());
        co_return;
    }
    // The service decides when a payment has expired, not this device's clock: tracking goes on
    // past the deadline shown until the service says so.
    if (asker == Asker::Timer && m_polling) {
        m_pause = m_timing.pollInterval;
        m_pollTimer.start(m_pause);
    } else if (!m_polling) {
        startPolling();
    }
}

Task<void> TopupDetailController::finish() {
    QPointer<TopupDetailController> self(this);
    co_await m_session.reloadProfile();
    // After close the page is not navigated away from a second time.
    if (!self || m_closed)
        co_return;
    m_router.backTo(Routes::token);
}

void TopupDetailController::startPolling() {
    // Polling never starts after close or once the status has ended.
    if (m_closed || PaymentStatus::ended(m_status))
        return;
    m_pause = m_timing.pollInterval;
    setPolling(true);
    m_pollTimer.start(m_pause);
}

void TopupDetailController::stopPolling() {
    m_pollTimer.stop();
    setPolling(false);
}

void TopupDetailController::waitLonger() {
    if (!m_polling || m_closed)
        return;
    // With 5000 and 60000 the pauses run 10000, 20000, 40000, 60000, then stay at 60000.
    m_pause = std::min(m_pause * 2, m_timing.longestPause);
    m_pollTimer.start(m_pause);
}

bool TopupDetailController::copyVaNumber() {
    if (!m_topup || m_topup->vaNumber().isEmpty())
        return false;
    QGuiApplication::clipboard()->setText(m_topup->vaNumber());
    m_messages.showSnackbarSukses(QStringLiteral("Nomor VA disalin"));
    return true;
}

QString TopupDetailController::statusText() const {
    return PaymentStatus::label(m_status);
}

bool TopupDetailController::qris() const {
    return m_topup && m_topup->metode() == QLatin1String("QRIS");
}

QString TopupDetailController::vaTitle() const {
    // Trimmed so a missing bank code leaves "Virtual Account" with no trailing space.
    return (QStringLiteral("Virtual Account ") + (m_topup ? m_topup->bankCode() : QString()))
        .trimmed();
}

QString TopupDetailController::vaNumber() const {
    return m_topup && !m_topup->vaNumber().isEmpty() ? m_topup->vaNumber() : QStringLiteral("-");
}

QString TopupDetailController::qrString() const {
    return m_topup ? m_topup->qrString() : QString();
}

QString TopupDetailController::totalText() const {
    return formatRupiah(m_topup ? m_topup->harga() : std::nullopt);
}

QString TopupDetailController::tokenText() const {
    return formatJumlahToken(m_topup ? m_topup->jumlahToken() : std::nullopt) +
           QStringLiteral(" token");
}

bool TopupDetailController::waiting() const {
    // m_status starts as Pending, so waiting also needs a record and a valid deadline.
    return m_topup && m_status == PaymentStatus::Pending && m_deadline.isValid();
}

QString TopupDetailController::deadlineText() const {
    if (!waiting())
        return QString();
    const QDateTime local = m_deadline.toLocalTime();
    return QStringLiteral("Bayar sebelum ") + formatTanggal(local) + QStringLiteral(", pukul ") +
           local.toString(QStringLiteral("HH.mm"));
}

QString TopupDetailController::timeLeft() const {
    if (!waiting())
        return QString();
    // Hours are not wrapped at 24: 90061 seconds gives "25:01:01".
    const qint64 seconds = m_timing.now().secsTo(m_deadline);
    if (seconds <= 0)
        return QStringLiteral("Waktu pembayaran habis");
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600, 2, 10, QLatin1Char('0'))
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

QString TopupDetailController::checkedText() const {
    if (!m_checkedAt.isValid())
        return QString();
    return QStringLiteral("Status diperiksa pukul ") +
           m_checkedAt.toLocalTime().toString(QStringLiteral("HH.mm.ss"));
}

ButtonState::Value TopupDetailController::checkState() const {
    // The button is otherwise always pressable; checkStatus itself ignores presses before a record
    // exists.
    return m_checking ? ButtonState::Loading : ButtonState::Enable;
}

void TopupDetailController::setPolling(bool polling) {
    // Emits only on a real change.
    if (m_polling == polling)
        return;
    m_polling = polling;
    emit pollingChanged();
}

}  // namespace halora
