#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QTimer>
#include <functional>
#include <optional>

#include "api/records/feature_records.h"
#include "core/controller.h"
#include "core/load_state.h"
#include "core/task.h"
#include "presentation/token/controller/payment_status.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Messages;
class Router;
class Session;

// Pauses between a payment's status checks (the first, and the longest after failed checks),
// and the clock its time left is read from. Tests shorten the pauses.
struct PaymentTiming {
    int pollInterval = 5000;
    int longestPause = 60000;
    std::function<QDateTime()> now = [] { return QDateTime::currentDateTimeUtc(); };
};

// "/topup-detail": one payment, read from the service by its id and followed until the service
// reports it paid, expired or failed. Tracking asks every few seconds while the page is there;
// an unreachable service makes the pauses grow and never ends the screen.
class TopupDetailController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    Q_PROPERTY(QString topupId READ topupId CONSTANT)
    Q_PROPERTY(halora::PaymentStatus::Value status READ status NOTIFY topupChanged)
    // "Menunggu Pembayaran", "Pembayaran Berhasil", "Kedaluwarsa", …
    Q_PROPERTY(QString statusText READ statusText NOTIFY topupChanged)
    Q_PROPERTY(bool qris READ qris NOTIFY topupChanged)
    Q_PROPERTY(QString vaTitle READ vaTitle NOTIFY topupChanged)
    Q_PROPERTY(QString vaNumber READ vaNumber NOTIFY topupChanged)
    Q_PROPERTY(QString qrString READ qrString NOTIFY topupChanged)
    Q_PROPERTY(QString totalText READ totalText NOTIFY topupChanged)
    Q_PROPERTY(QString tokenText READ tokenText NOTIFY topupChanged)
    // The deadline ("Bayar sebelum 18 Desember 2026, pukul 03.37") and the time left ("23:59:58"),
    // empty when the service gave no deadline or the payment no longer waits.
    Q_PROPERTY(QString deadlineText READ deadlineText NOTIFY topupChanged)
    Q_PROPERTY(QString timeLeft READ timeLeft NOTIFY timeLeftChanged)
    Q_PROPERTY(bool polling READ polling NOTIFY pollingChanged)
    // When the service last answered ("Status diperiksa pukul 20.41"), so a check that changed
    // nothing still shows that it ran.
    Q_PROPERTY(QString checkedText READ checkedText NOTIFY topupChanged)
    // "Cek Status Pembayaran" while the member's own check is on its way.
    Q_PROPERTY(halora::ButtonState::Value checkState READ checkState NOTIFY checkingChanged)
public:
    using Timing = PaymentTiming;

    TopupDetailController(APIClient &client, Messages &messages, Router &router, Session &session,
                          QString topupId, Timing timing = {}, QObject *parent = nullptr);

    void onInit() override;
    void onClose() override;

    // Reads the payment again after a failed first reading.
    Q_INVOKABLE void reload();
    // "Cek Status Pembayaran": asks once and tells the member what the service said.
    Q_INVOKABLE void checkStatus();
    // Puts the virtual-account number on the clipboard; false when there is none.
    Q_INVOKABLE bool copyVaNumber();
    Q_INVOKABLE void stopPolling();

    LoadState *state() { return &m_state; }
    QString topupId() const { return m_topupId; }
    PaymentStatus::Value status() const { return m_status; }
    QString statusText() const;
    bool qris() const;
    QString vaTitle() const;
    QString vaNumber() const;
    QString qrString() const;
    QString totalText() const;
    QString tokenText() const;
    QString deadlineText() const;
    QString timeLeft() const;
    bool polling() const { return m_polling; }
    QString checkedText() const;
    ButtonState::Value checkState() const;
    // The pause before the next status check.
    int nextPause() const { return m_pause; }

signals:
    void topupChanged();
    void timeLeftChanged();
    void pollingChanged();
    void checkingChanged();

private:
    enum class Asker { Screen, Timer, Member };

    Task<void> check(Asker asker);
    Task<void> finish();
    void startPolling();
    void poll();
    void waitLonger();
    void setPolling(bool polling);
    bool waiting() const;

    APIClient &m_client;
    Messages &m_messages;
    Router &m_router;
    Session &m_session;
    QString m_topupId;
    LoadState m_state;
    std::optional<Topup> m_topup;
    PaymentStatus::Value m_status = PaymentStatus::Pending;
    QDateTime m_deadline;
    QDateTime m_checkedAt;
    bool m_polling = false;
    bool m_checking = false;
    bool m_closed = false;
    Timing m_timing;
    int m_pause = m_timing.pollInterval;
    QTimer m_pollTimer;
    QTimer m_clock;
};

}  // namespace halora
