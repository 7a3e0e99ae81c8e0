/*
 * Runs the interested-visitor form. Each setter stores its field, emits fieldsChanged and rechecks
 * the form, except setProdi. The recheck sets the send button to Enable or Disable, unless a send
 * is in progress. kirim starts a send only while the button is Enable. The send posts the trimmed
 * fields and returns the button to Enable. On failure it shows a message; on success it leaves the
 * page, confirms, and tries to open the support chat.
 */
#include "presentation/peminat/controller/peminat_controller.h"

#include <QPointer>

#include "api/endpoints.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "presentation/auth/controller/register_rules.h"
#include "utils/formatting.h"
#include "utils/pesan_bantuan.h"

namespace halora {

PeminatController::PeminatController(APIClient &client, Messages &messages, Router &router,
                                     LinkOpener openLink, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_messages(messages)
    , m_router(router)
    , m_openLink(std::move(openLink)) {}

void PeminatController::setNama(const QString &text) {
    m_nama = text;
    emit fieldsChanged();
    periksaIsian();
}

void PeminatController::setEmail(const QString &text) {
    m_email = text;
    emit fieldsChanged();
    periksaIsian();
}

void PeminatController::setNoWhatsapp(const QString &text) {
    m_noWhatsapp = text;
    emit fieldsChanged();
    periksaIsian();
}

void PeminatController::setAsalKampus(const QString &text) {
    m_asalKampus = text;
    emit fieldsChanged();
    periksaIsian();
}

void PeminatController::setProdi(const QString &text) {
    m_prodi = text;
    emit fieldsChanged();
}

void PeminatController::periksaIsian() {
    // A send on its way keeps its state until it ends.
    if (m_sendState == ButtonState::Loading)
        return;
    // Name and campus must be non-blank after trimming, and the email must pass isEmail once
    // trimmed. The WhatsApp number goes to nomorMasukAkal as typed, while the send trims it. prodi
    // takes no part in the check.
    const bool valid = !m_nama.trimmed().isEmpty() && isEmail(m_email.trimmed()) &&
                       nomorMasukAkal(m_noWhatsapp) && !m_asalKampus.trimmed().isEmpty();
    m_sendState = valid ? ButtonState::Enable : ButtonState::Disable;
    emit stateChanged();
}

void PeminatController::kirim() {
    // Taps while the button is Disable or Loading are ignored, so only one send can run at a time.
    if (m_sendState != ButtonState::Enable)
        return;
    // If the send fails with a message, the button is enabled again so the visitor can retry, and
    // the message is shown.
    guarded(this, send(), [this](const QString &message) {
        m_sendState = ButtonState::Enable;
        emit stateChanged();
        m_messages.showSnackbarGagal(message);
    });
}

Task<void> PeminatController::send() {
    QPointer<PeminatController> self(this);
    // Loading makes periksaIsian return early, so typing during the send cannot change the button.
    m_sendState = ButtonState::Loading;
    emit stateChanged();
    // The trimmed values are taken before the await. The request and the chat link after it
    // therefore use the same text, even if the fields are edited meanwhile.
    const QString nama = m_nama.trimmed();
    const QString asalKampus = m_asalKampus.trimmed();
    const QString prodi = m_prodi.trimmed();
    const APIResponse<Peminat> response = co_await orFailure(endpoints::daftarPeminat(
        m_client, asalKampus, m_email.trimmed(), nama, m_noWhatsapp.trimmed(), prodi));
    if (!self)
        co_return;
    // The button returns to Enable whether the send worked or not.
    m_sendState = ButtonState::Enable;
    emit stateChanged();
    if (!response.data) {
        QString message;
        // For the failure message, a connection error gets a fixed text. A JSON-object body has
        // its "message" value turned into text by pesanLayanan, with ", " between parts. Anything
        // that leaves the message empty falls back to "Data gagal dikirim".
        if (response.error && response.error->isConnectionError())
            message = QStringLiteral("Terjadi kesalahan koneksi");
        else if (response.error && response.error->body.isObject())
            message = pesanLayanan(response.error->body.toObject().value(QStringLiteral("message")),
                                   QStringLiteral(", "));
        m_messages.showSnackbarGagal(message.isEmpty() ? QStringLiteral("Data gagal dikirim")
                                                       : message);
        co_return;
    }
    // The page goes first: the chat opens over the campus list, not over a finished form.
    Messages &messages = m_messages;
    // The messages and opener are copied into locals before router.back(), so nothing after the
    // page leaves reads a member of this controller.
    const LinkOpener openLink = m_openLink;
    m_router.back();
    messages.showSnackbarSukses(dicatat);
    bool opened = false;
    // An opener that throws counts as not opened. The visitor then gets a second snackbar saying
    // the data was kept but WhatsApp could not be opened.
    try {
        opened = openLink(PesanBantuan::tautanPeminat(asalKampus, nama, prodi));
    } catch (...) {
        opened = false;
    }
    if (!opened)
        messages.showSnackbarSukses(tanpaWhatsapp);
}

}  // namespace halora
