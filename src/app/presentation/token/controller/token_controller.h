#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/task.h"

#include "core/controller.h"
#include "presentation/token/controller/token_models.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Messages;
class Session;

// "/token": the balance (from the session), voucher redemption, and where vouchers come from.
class TokenController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    // The voucher button: pressable once a code is typed, busy while it is being redeemed.
    Q_PROPERTY(halora::ButtonState::Value redeemState READ redeemState NOTIFY redeemStateChanged)
    // The code field's text; emptied after a successful redemption.
    Q_PROPERTY(QString kode READ kode NOTIFY kodeChanged)
    // The voucher sheet: the member's own library first, then the service's sources.
    Q_PROPERTY(halora::VoucherSourceModel *sources READ sources CONSTANT)
public:
    TokenController(APIClient &client, Messages &messages, Session &session,
                    QObject *parent = nullptr);

    void onInit() override;

    // The field's text changed.
    Q_INVOKABLE void onChanged(const QString &text);
    Q_INVOKABLE void redeem();
    // The field's submit key: redeems whenever a code is typed, whatever the button shows.
    Q_INVOKABLE void submit();
    // Opens a voucher source's link; only web addresses are opened.
    Q_INVOKABLE void openSource(const QString &link);

    ButtonState::Value redeemState() const { return m_redeemState; }
    QString kode() const { return m_kode; }
    VoucherSourceModel *sources() { return &m_sources; }

    // The address of a chat with the library at `phone`; empty without a number.
    static QString libraryChatLink(const QString &phone);

signals:
    void redeemStateChanged();
    void kodeChanged();

private:
    Task<void> loadSources();
    Task<void> redeemKode(QString kode);
    void setRedeemState(ButtonState::Value state);
    void showSources();

    APIClient &m_client;
    Messages &m_messages;
    Session &m_session;
    ButtonState::Value m_redeemState;
    QString m_kode;
    QList<GetVoucher> m_loaded;
    VoucherSourceModel m_sources;
};

}  // namespace halora
