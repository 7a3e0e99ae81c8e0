#pragma once

#include <QtQml/qqmlregistration.h>
#include <functional>
#include "core/task.h"

#include "core/controller.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Messages;
class Router;

// "/peminat": a visitor whose campus does not use the service yet leaves contact details, which
// the service records; then a chat with support is offered.
class PeminatController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(QString nama READ nama NOTIFY fieldsChanged)
    Q_PROPERTY(QString email READ email NOTIFY fieldsChanged)
    Q_PROPERTY(QString noWhatsapp READ noWhatsapp NOTIFY fieldsChanged)
    Q_PROPERTY(QString asalKampus READ asalKampus NOTIFY fieldsChanged)
    Q_PROPERTY(QString prodi READ prodi NOTIFY fieldsChanged)
    Q_PROPERTY(halora::ButtonState::Value sendState READ sendState NOTIFY stateChanged)
public:
    static inline const QString dicatat = QStringLiteral("Data Anda sudah kami catat");
    static inline const QString tanpaWhatsapp =
        QStringLiteral("Data Anda tersimpan. WhatsApp tidak bisa dibuka dari perangkat ini.");

    // Opens the follow-up chat; yields whether it could.
    using LinkOpener = std::function<bool(const QString &)>;

    PeminatController(APIClient &client, Messages &messages, Router &router, LinkOpener openLink,
                      QObject *parent = nullptr);

    QString nama() const { return m_nama; }
    QString email() const { return m_email; }
    QString noWhatsapp() const { return m_noWhatsapp; }
    QString asalKampus() const { return m_asalKampus; }
    QString prodi() const { return m_prodi; }
    ButtonState::Value sendState() const { return m_sendState; }

    Q_INVOKABLE void setNama(const QString &text);
    Q_INVOKABLE void setEmail(const QString &text);
    Q_INVOKABLE void setNoWhatsapp(const QString &text);
    Q_INVOKABLE void setAsalKampus(const QString &text);
    // The programme is optional: it never changes whether the form can be sent.
    Q_INVOKABLE void setProdi(const QString &text);
    Q_INVOKABLE void periksaIsian();
    Q_INVOKABLE void kirim();
    Task<void> send();

signals:
    void fieldsChanged();
    void stateChanged();

private:
    APIClient &m_client;
    Messages &m_messages;
    Router &m_router;
    LinkOpener m_openLink;
    QString m_nama;
    QString m_email;
    QString m_noWhatsapp;
    QString m_asalKampus;
    QString m_prodi;
    ButtonState::Value m_sendState = ButtonState::Disable;
};

}  // namespace halora
