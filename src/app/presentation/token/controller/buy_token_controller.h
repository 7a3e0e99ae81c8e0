#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QTimer>
#include <functional>
#include <optional>
#include "core/task.h"

#include "api/records/feature_records.h"
#include "core/controller.h"
#include "presentation/token/controller/token_models.h"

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

// "/buy-token" and the "/topup-detail" screen pushed over it: the packages and the free amount,
// the order, and the payment followed until the service reports it paid. The buying page owns
// it; the payment page is handed it, so leaving the purchase ends the tracking.
//
// Tracking asks the service every few seconds; it runs once per controller whatever was ordered
// last, and stops on a paid, expired or failed payment and with the controller. An unreachable
// service makes the pauses grow and never ends the screen.
class BuyTokenController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::PaketTokenModel *packages READ packages CONSTANT)
    Q_PROPERTY(bool paketLoading READ paketLoading NOTIFY packagesChanged)
    // The free amount in tokens, its price, and why it cannot be ordered (empty when it can).
    Q_PROPERTY(bool customValid READ customValid NOTIFY customAmountChanged)
    Q_PROPERTY(QString customRupiah READ customRupiah NOTIFY customAmountChanged)
    Q_PROPERTY(QString customError READ customError NOTIFY customAmountChanged)
    // True while an order is being sent.
    Q_PROPERTY(bool ordering READ ordering NOTIFY orderingChanged)

    // The payment being tracked.
    Q_PROPERTY(bool hasTopup READ hasTopup NOTIFY topupChanged)
    Q_PROPERTY(QString topupId READ topupId NOTIFY topupChanged)
    Q_PROPERTY(QString status READ status NOTIFY topupChanged)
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
public:
    using Timing = PaymentTiming;

    BuyTokenController(APIClient &client, Messages &messages, Router &router, Session &session,
                       Timing timing = {}, QObject *parent = nullptr);

    const Timing &timing() const { return m_timing; }

    void onInit() override;
    void onClose() override;

    Q_INVOKABLE void loadPaket();
    // Orders the package at `row` of the list; `bankCode` is empty for QRIS.
    Q_INVOKABLE void submitTopup(int row, const QString &metode, const QString &bankCode);
    Q_INVOKABLE void submitCustomTopup(const QString &metode, const QString &bankCode);
    // The free-amount field's text changed.
    Q_INVOKABLE void setCustomText(const QString &text);
    // "Cek Status Pembayaran": asks once, telling the member when the check fails.
    Q_INVOKABLE void checkStatus();
    // Puts the virtual-account number on the clipboard; false when there is none.
    Q_INVOKABLE bool copyVaNumber();
    Q_INVOKABLE void stopPolling();

    PaketTokenModel *packages() { return &m_packages; }
    bool paketLoading() const { return m_paketLoading; }
    qint64 customAmount() const { return m_customAmount; }
    bool customValid() const { return m_customAmount > 0; }
    QString customRupiah() const;
    QString customError() const;
    bool ordering() const { return m_ordering; }

    bool hasTopup() const { return m_topup.has_value(); }
    QString topupId() const { return m_topup ? m_topup->id() : QString(); }
    QString status() const { return m_status; }
    bool qris() const;
    QString vaTitle() const;
    QString vaNumber() const;
    QString qrString() const;
    QString totalText() const;
    QString tokenText() const;
    QString deadlineText() const;
    QString timeLeft() const;
    bool polling() const { return m_polling; }
    // The pause before the next status check.
    int nextPause() const { return m_pause; }

signals:
    void packagesChanged();
    void customAmountChanged();
    void orderingChanged();
    void topupChanged();
    void timeLeftChanged();
    void pollingChanged();

private:
    Task<void> muatPaket();
    Task<void> submit(QString bankCode, QString metode, std::optional<QString> paketTokenId,
                      std::optional<qint64> customAmount);
    Task<void> periksa(QString id, bool silent);
    Task<void> selesai();
    void startPolling();
    void poll();
    void setPolling(bool polling);
    void setOrdering(bool ordering);
    bool waiting() const;

    APIClient &m_client;
    Messages &m_messages;
    Router &m_router;
    Session &m_session;
    PaketTokenModel m_packages;
    bool m_paketLoading = true;
    QString m_customText;
    qint64 m_customAmount = 0;
    bool m_ordering = false;
    std::optional<Topup> m_topup;
    QString m_status = QStringLiteral("PENDING");
    QDateTime m_deadline;
    bool m_polling = false;
    bool m_closed = false;
    Timing m_timing;
    int m_pause = m_timing.pollInterval;
    QTimer m_pollTimer;
    QTimer m_clock;
};

}  // namespace halora
