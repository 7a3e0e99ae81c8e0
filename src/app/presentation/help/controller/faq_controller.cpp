/*
 * Loads the questions into m_all as plain text on each reload, and refresh copies the ones
 * matching m_search into m_shown. Searching and reloading both go through refresh, which also
 * collapses the expanded question because row numbers change. m_state carries loading and failure,
 * and its changes reach the screen through changed.
 */
#include "presentation/help/controller/faq_controller.h"

#include <QPointer>
#include <QTextDocument>
#include <QTextDocumentFragment>

#include "api/endpoints.h"
#include "api/service_failure.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "utils/formatting.h"
#include "utils/pesan_bantuan.h"

namespace halora {

QVariant PertanyaanModel::data(const QModelIndex &index, int role) const {
    if (!isRow(index))
        return {};
    const Pertanyaan &row = m_rows.at(index.row());
    switch (role) {
        case PertanyaanRole:
            return row.pertanyaan;
        case JawabanRole:
            return row.jawaban;
        default:
            return {};
    }
}

QHash<int, QByteArray> PertanyaanModel::roleNames() const {
    return {{PertanyaanRole, "pertanyaan"}, {JawabanRole, "jawaban"}};
}

FAQController::FAQController(APIClient &client, Messages &messages, QObject *parent)
    : Controller(parent), m_client(client), m_messages(messages) {
    connect(&m_state, &LoadState::changed, this, &FAQController::changed);
}

void FAQController::onInit() {
    reload();
}

void FAQController::reload() {
    // A thrown failure puts its message in the load state instead of a snackbar.
    guarded(this, load(), [this](const QString &message) { m_state.fail(message); });
}

Task<void> FAQController::load() {
    QPointer<FAQController> self(this);
    m_state.start();
    const APIResponse<ModelFaq> reply = co_await endpoints::getFaq(m_client);
    if (!self)
        co_return;
    if (!reply.data) {
        // The service's own message is shown, and the state gets the screen's fixed one.
        showServiceFailure(m_messages, reply);
        m_state.fail(QStringLiteral("Daftar pertanyaan tidak dapat dimuat"));
        co_return;
    }
    // m_all is rebuilt only on success; a failed reload leaves it as it was.
    m_all.clear();
    for (const FAQ &faq : reply.data->listFAQ())
        m_all.append({plainText(faq.pertanyaan()), plainText(faq.jawaban())});
    m_state.finish();
    refresh();
}

void FAQController::search(const QString &text) {
    m_search = text.trimmed();
    refresh();
}

void FAQController::refresh() {
    QList<Pertanyaan> shown;
    // Matches a case-insensitive substring in the question or the answer; an empty search shows
    // all.
    for (const Pertanyaan &row : m_all)
        if (m_search.isEmpty() || row.pertanyaan.contains(m_search, Qt::CaseInsensitive) ||
            row.jawaban.contains(m_search, Qt::CaseInsensitive))
            shown.append(row);
    // Rows may shift, so the old expanded index could point at another question.
    m_expanded = -1;
    m_shown.setRows(shown);
    emit changed();
}

void FAQController::setCurrentFAQ(int row) {
    // Example: with 2 expanded, row 2 gives -1 and row 3 gives 3.
    m_expanded = m_expanded == row ? -1 : row;
    emit changed();
}

void FAQController::reportProblem() {
    openChat(PesanBantuan::tautanLaporMasalah());
}

void FAQController::tanyaKoleksi() {
    openChat(PesanBantuan::tautanTanyaKoleksi());
}

void FAQController::openChat(const QString &link) {
    if (!launchUrl(link))
        m_messages.showSnackbarGagal(
            QStringLiteral("WhatsApp tidak bisa dibuka dari perangkat ini."));
}

QString FAQController::plainText(const QString &text) {
    // The service's answers may carry markup: shown as the text it stands for, never as markup.
    const QString plain =
        (Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText() : text)
            .trimmed();
    return plain.isEmpty() ? QStringLiteral("-") : plain;
}

}  // namespace halora
