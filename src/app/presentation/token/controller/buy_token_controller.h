#pragma once

#include <QtQml/qqmlregistration.h>
#include <optional>
#include "core/task.h"

#include "api/records/feature_records.h"
#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/token/controller/token_format.h"
#include "presentation/token/controller/token_models.h"

namespace halora {

class APIClient;
class Messages;
class Router;

// "/buy-token": the packages and the free amount, and the order. A placed order opens its
// payment screen, which follows the payment by its id.
class BuyTokenController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::PaketTokenModel *packages READ packages CONSTANT)
    // Loading the packages, or why they could not be loaded.
    Q_PROPERTY(halora::LoadState *packagesState READ packagesState CONSTANT)
    // The free amount in tokens, its price, and why it cannot be ordered (empty when it can).
    Q_PROPERTY(bool customValid READ customValid NOTIFY customAmountChanged)
    Q_PROPERTY(QString customRupiah READ customRupiah NOTIFY customAmountChanged)
    Q_PROPERTY(QString customError READ customError NOTIFY customAmountChanged)
    // The price of one token of a free amount ("Rp 500 per token"); empty until it is known.
    Q_PROPERTY(QString perTokenText READ perTokenText NOTIFY customAmountChanged)
    // True while an order is being sent.
    Q_PROPERTY(bool ordering READ ordering NOTIFY orderingChanged)
public:
    BuyTokenController(APIClient &client, Messages &messages, Router &router,
                       QObject *parent = nullptr);

    void onInit() override;

    Q_INVOKABLE void loadPaket();
    // Orders the package at `row` of the list; `bankCode` is empty for QRIS.
    Q_INVOKABLE void submitTopup(int row, const QString &metode, const QString &bankCode);
    Q_INVOKABLE void submitCustomTopup(const QString &metode, const QString &bankCode);
    // The free-amount field's text changed.
    Q_INVOKABLE void setCustomText(const QString &text);

    PaketTokenModel *packages() { return &m_packages; }
    LoadState *packagesState() { return &m_packagesState; }
    qint64 customAmount() const { return m_custom.tokens; }
    bool customValid() const { return m_custom.tokens > 0; }
    QString customRupiah() const { return formatRupiah(m_custom.harga); }
    QString customError() const { return m_custom.error; }
    QString perTokenText() const;
    bool ordering() const { return m_ordering; }

signals:
    void packagesChanged();
    void customAmountChanged();
    void orderingChanged();

private:
    Task<void> loadPackages();
    Task<void> submit(QString bankCode, QString metode, std::optional<QString> paketTokenId,
                      std::optional<qint64> customAmount);
    void setOrdering(bool ordering);

    APIClient &m_client;
    Messages &m_messages;
    Router &m_router;
    PaketTokenModel m_packages;
    LoadState m_packagesState;
    QString m_customText;
    // Read again when the packages, and so the price, change.
    CustomAmount m_custom;
    std::optional<qint64> m_perToken;
    bool m_ordering = false;
};

}  // namespace halora
