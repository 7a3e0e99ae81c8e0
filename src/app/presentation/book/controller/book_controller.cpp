/*
 * Drives the book screen. onInit resets the load state and runs open, which reads the holding,
 * asks checkHeld whether the member already holds the book, then reads its rental schemes into
 * m_schemeRows, emitting detailChanged, collectionChanged and optionsChanged as each step lands.
 * The member picks the free loan or a scheme with choose. submit then either sends the member to
 * buy tokens or runs submitOption, which after a one-second pause creates the loan or rental and
 * hands the outcome to finishSubmit. Each coroutine keeps a QPointer to itself and stops after an
 * await once the controller is gone.
 */
#include "presentation/book/controller/book_controller.h"

#include <QPointer>
#include <QTimer>

#include "api/endpoints.h"
#include "api/service_failure.h"
#include "core/guarded_task.h"
#include "core/messages.h"
#include "core/router.h"
#include "core/routes.h"
#include "presentation/offline/controller/masa_baca.h"
#include "presentation/shared/sisa_waktu.h"
#include "session/library.h"
#include "session/session.h"
#include "utils/formatting.h"

namespace halora {

// Picks the sentence by case. Ready copies give an empty text. Copies that are all lent out give
// the "all lent" sentence, with their return date when known. No copies at all give the "no free
// copy" sentence. adaSkema appends a rental hint in both non-empty cases. Example: siapPinjam 0,
// jumlahCopy 3, no date and adaSkema true give the all-lent sentence followed by the rental hint.
QString keteranganPinjam(bool adaSkema, qint64 siapPinjam, qint64 jumlahCopy,
                         const std::optional<QDateTime> &tersediaLagi) {
    if (siapPinjam > 0)
        return QString();
    // Checked only when no copy is ready, so a positive jumlahCopy here means every copy is out on
    // loan.
    if (jumlahCopy > 0) {
        QString sentence = QStringLiteral("Semua copy pinjam gratis sedang dipinjam anggota lain.");
        if (tersediaLagi)
            sentence += QStringLiteral(" Tersedia lagi sekitar ") + formatTanggal(*tersediaLagi) +
                        QStringLiteral(".");
        if (adaSkema)
            sentence += QStringLiteral(" Mau langsung baca? Pilih sewa di bawah.");
        return sentence;
    }
    QString sentence = QStringLiteral("Buku ini tidak menyediakan copy pinjam gratis.");
    if (adaSkema)
        sentence += QStringLiteral(" Kamu tetap bisa membacanya lewat sewa di bawah.");
    return sentence;
}

BookController::BookController(APIClient &client, Router &router, Messages &messages,
                               Session &session, Library &library, QObject *parent)
    : Controller(parent)
    , m_client(client)
    , m_router(router)
    , m_messages(messages)
    , m_session(session)
    , m_library(library) {
    // The balance shown in the options sheet follows the member's profile.
    connect(&m_session, &Session::profileChanged, this, &BookController::followBalance);
    // The about card's rows are rebuilt from the detail on every change, so open never fills them
    // itself.
    connect(this, &BookController::detailChanged, this,
            [this] { m_tentang.setFacts(tentangFacts()); });
}

void BookController::onInit() {
    // A new attempt (after a failed one) offers nothing until it has checked again.
    m_state.start();
    // Clearing these makes collectionChecked and schemesLoaded false again, so the screen waits
    // instead of showing the previous attempt's answer.
    m_collectionChecked = false;
    m_schemes.reset();
    emit collectionChanged();
    emit optionsChanged();
    guarded(this, open(), [this](const QString &message) {
        // Whatever stopped the opening, the screen settles and says why.
        m_state.fail(message);
        m_collectionChecked = true;
        // Schemes already read are kept; only when none were read is an empty list set, so
        // schemesLoaded turns true and the sheet stops waiting.
        if (!m_schemes) {
            m_schemes = QList<SkemaSewa>();
            m_schemeRows.setSchemes({});
        }
        emit collectionChanged();
        emit optionsChanged();
        m_messages.showSnackbarGagal(message);
    });
}

void BookController::followBalance() {
    const QString balance = m_session.tokenBalance();
    bool ok = false;
    // A balance that is not a whole number, such as an empty text or "12.5", leaves the model
    // without a balance, so every scheme counts as affordable.
    const qint64 tokens = balance.toLongLong(&ok);
    m_schemeRows.setBalance(ok ? std::optional<qint64>(tokens) : std::nullopt);
    emit optionsChanged();
}

std::optional<SkemaSewa> BookController::chosenScheme() const {
    // No choice and the free loan have no scheme; an id that is no longer among the schemes also
    // gives none at the end.
    if (m_selected.isEmpty() || m_selected == pinjam)
        return std::nullopt;
    for (const SkemaSewa &scheme : m_schemeRows.schemes())
        if (scheme.id() == m_selected)
            return scheme;
    return std::nullopt;
}

bool BookController::shortOfTokens() const {
    const std::optional<SkemaSewa> scheme = chosenScheme();
    // Without a chosen scheme this is false, so the free loan is never turned into a token
    // purchase.
    return scheme && !m_schemeRows.affordable(*scheme);
}

QString BookController::actionText() const {
    if (m_selected.isEmpty())
        return QStringLiteral("Pilih Opsi");
    if (m_selected == pinjam)
        return QStringLiteral("Pinjam");
    // Checked before the scheme's name is used, so an unaffordable rental reads "Beli Token"
    // rather than "Sewa …".
    if (shortOfTokens())
        return QStringLiteral("Beli Token");
    const std::optional<SkemaSewa> scheme = chosenScheme();
    return scheme ? QStringLiteral("Sewa ") + scheme->nama() : QStringLiteral("Sewa");
}

void BookController::submit() {
    // A rental the balance does not cover is not sent: the member goes to buy tokens.
    if (shortOfTokens()) {
        m_router.push(Routes::buyToken);
        return;
    }
    // If the submission fails, the button leaves Loading and becomes Enable again, and the message
    // is shown.
    guarded(this, submitOption(), [this](const QString &message) {
        m_submitState = ButtonState::Enable;
        emit optionsChanged();
        m_messages.showSnackbarGagal(message);
    });
}

// The detail's book is preferred, and the entry's book is the fallback; with neither there is no
// book and the text getters show "-".
std::optional<Buku> BookController::buku() const {
    if (m_detail && m_detail->buku())
        return m_detail->buku();
    return m_entry ? m_entry->buku() : std::nullopt;
}

QString BookController::kategori() const {
    // kategori, sinopsis and tentangFacts read m_detail only, without the entry fallback that
    // buku() offers.
    const std::optional<Buku> book = m_detail ? m_detail->buku() : std::nullopt;
    const std::optional<Kategori> category = book ? book->kategori() : std::nullopt;
    return category ? category->nama().toUpper() : QString();
}

QString BookController::judul() const {
    const std::optional<Buku> book = buku();
    return book && !book->judul().isEmpty() ? book->judul() : QStringLiteral("-");
}

QString BookController::tahunTerbit() const {
    const std::optional<Buku> book = buku();
    return book && !book->tahunTerbit().isEmpty() ? book->tahunTerbit() : QStringLiteral("-");
}

QString BookController::penulis() const {
    const std::optional<Buku> book = buku();
    return book && !book->penulis().isEmpty() ? book->penulis() : QStringLiteral("-");
}

QString BookController::sinopsis() const {
    const std::optional<Buku> book = m_detail ? m_detail->buku() : std::nullopt;
    return book && !book->sinopsis().isEmpty() ? book->sinopsis() : QStringLiteral("-");
}

QString BookController::sampul() const {
    const std::optional<Buku> book = buku();
    return book ? book->assetSampulId() : QString();
}

QString BookController::penerbit() const {
    const std::optional<Buku> book = buku();
    const std::optional<Penerbit> publisher = book ? book->penerbit() : std::nullopt;
    return publisher && !publisher->nama().isEmpty() ? publisher->nama() : QStringLiteral("-");
}

QList<Fact> BookController::tentangFacts() const {
    QList<Fact> rows;
    const std::optional<Buku> book = m_detail ? m_detail->buku() : std::nullopt;
    if (!book)
        return rows;
    const std::optional<Penerbit> publisher = book->penerbit();
    const std::optional<Bahasa> language = book->bahasa();
    const std::optional<qint64> pages = book->jumlahHalaman();
    // For the publisher, the name from the publisher record is used; namaPenerbitReal takes its
    // place when that record is missing or has no name.
    const QList<QPair<QString, QString>> facts = {
        {QStringLiteral("Penulis"), book->penulis()},
        {QStringLiteral("Penerbit"),
         publisher && !publisher->nama().isEmpty() ? publisher->nama() : book->namaPenerbitReal()},
        {QStringLiteral("Tahun Terbit"), book->tahunTerbit()},
        {QStringLiteral("Jumlah Halaman"), pages ? QString::number(*pages) : QString()},
        {QStringLiteral("Bahasa"), language ? language->bahasaResmi() : QString()},
        {QStringLiteral("ISBN"), book->isbn()},
        {QStringLiteral("e-ISBN"), book->eIsbn()},
        {QStringLiteral("Ilustrator"), book->ilustrator()}};
    // Values that are empty or only whitespace are dropped, so the card lists only known facts; no
    // book gives no rows at all.
    for (const auto &[label, value] : facts)
        if (!value.trimmed().isEmpty())
            rows.append(Fact{label, value});
    return rows;
}

int BookController::siapPinjam() const {
    // A missing count is zero, and choose then refuses the loan.
    return m_detail ? int(m_detail->jumlahSiapPinjam().value_or(0)) : 0;
}

QString BookController::keterangan() const {
    if (!m_detail)
        return QString();
    // adaSkema holds only once the schemes are read and at least one exists, so the rental hint
    // appears only after the scheme list arrives.
    return keteranganPinjam(m_schemes && !m_schemes->isEmpty(),
                            m_detail->jumlahSiapPinjam().value_or(0),
                            m_detail->jumlahSoftCopy().value_or(0), m_detail->pinjamTersediaLagi());
}

QString BookController::saldoToken() const {
    const QString balance = m_session.tokenBalance();
    // An unknown balance shows as "0".
    return balance.isEmpty() ? QStringLiteral("0") : balance;
}

QString BookController::masaPinjam() const {
    // Outside the collection the text is empty, whatever m_heldUntil and m_heldKind still hold.
    return m_inCollection ? sisa_waktu::hingga(m_heldUntil, m_heldKind) : QString();
}

bool BookController::masaPinjamHampirBerakhir() const {
    const sisa_waktu::Keterangan left =
        sisa_waktu::sisa(m_heldUntil, QDateTime::currentDateTimeUtc(), m_heldKind);
    // The remaining time is measured against the current UTC time. Both a near end and an end
    // already passed count, but only for a book in the collection.
    return m_inCollection && (left.hampirBerakhir || left.berakhir);
}

QVariantMap BookController::readerArguments(const QString &type) const {
    const std::optional<Buku> book = m_detail ? m_detail->buku() : std::nullopt;
    // "sample" is true only for the type "sample"; any other type opens the full book.
    return {{QStringLiteral("bookId"), book ? book->id() : QString()},
            {QStringLiteral("sample"), type == QLatin1String("sample")}};
}

Task<bool> BookController::checkHeld() {
    const std::optional<Buku> book = m_entry ? m_entry->buku() : std::nullopt;
    // The id of the nested book is preferred, then the entry's bukuId; without an entry the id is
    // empty.
    const QString bukuId = book ? book->id() : (m_entry ? m_entry->bukuId() : QString());
    QPointer<BookController> self(this);
    const APIResponse<QJsonObject> check =
        co_await orFailure(endpoints::checkCollection(m_client, bukuId));
    // The page closed meanwhile: its caller stops at its own check.
    if (!self)
        co_return false;
    // Data from the service settles it: the kind and the end come from its "tipe" and
    // "waktuHabis".
    if (check.data) {
        m_heldKind = check.data->value(QStringLiteral("tipe")).toString();
        m_heldUntil = parseIsoDateTime(check.data->value(QStringLiteral("waktuHabis")).toString());
        co_return true;
    }
    // Out of reach means no data and no error, a connection error, or the gagalMembacaData
    // message. Any other error means "not held", and the device's lists are not consulted.
    const bool outOfReach = !check.error || check.error->isConnectionError() ||
                            check.error->message() == gagalMembacaData;
    if (!outOfReach)
        co_return false;
    // The service out of reach: a book the device last knew as the member's is still shown as
    // such, not offered for borrowing again.
    if (const std::optional<QList<Payload>> &collection = m_library.collection())
        for (const Payload &held : *collection)
            if (held.bukuId() == bukuId) {
                // The device's copy of the collection is tried first; a missing end leaves an
                // invalid QDateTime.
                m_heldKind = held.tipe();
                m_heldUntil = held.waktuHabis().value_or(QDateTime());
                co_return true;
            }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    for (const ModelBukuSql &row : m_library.localRows())
        if (row.idBuku == bukuId && !masa_baca::berakhir(row.expired, now)) {
            m_heldKind = row.tipe;
            m_heldUntil = row.expired;
            co_return true;
        }
    co_return false;
}

Task<void> BookController::open() {
    QPointer<BookController> self(this);
    const APIResponse<BukuPerpustakaan> detail =
        co_await orFailure(endpoints::getOneBukuPerpustakaan(m_client, m_holdingId));
    if (!self)
        co_return;
    // A reply without data, or with an empty id, counts as a failed opening.
    if (!detail.data || detail.data->id().isEmpty()) {
        // Nothing is known of the book: nothing can be borrowed, and the member can try again.
        m_state.fail(serviceFailure(detail).text);
        showServiceFailure(m_messages, detail);
        // Setting collectionChecked and an empty scheme list lets the screen stop waiting on both
        // and show the failure.
        m_collectionChecked = true;
        m_schemes = QList<SkemaSewa>();
        m_schemeRows.setSchemes({});
        emit collectionChanged();
        emit optionsChanged();
        co_return;
    }
    // Entry and detail both take the same reply here.
    m_entry = *detail.data;
    m_detail = *detail.data;
    // The book is shown before the ownership check, so the screen can draw it while the check
    // runs.
    m_state.finish();
    emit detailChanged();
    const bool owned = co_await checkHeld();
    if (!self)
        co_return;
    // This only ever turns m_inCollection true; a negative check does not undo an earlier true set
    // by finishSubmit.
    m_inCollection = m_inCollection || owned;
    m_collectionChecked = true;
    emit collectionChanged();
    const std::optional<Buku> book = m_entry->buku();
    // Without a nested book, the schemes are requested for an empty id.
    const QString bukuId = book ? book->id() : QString(QLatin1String(""));
    const APIResponse<ListSkemaSewa> schemes =
        co_await orFailure(endpoints::getAllSkemaSewa(m_client, bukuId));
    if (!self)
        co_return;
    // A failed scheme read gives an empty list, which still counts as loaded.
    m_schemes = schemes.data ? schemes.data->listSkemaSewa() : QList<SkemaSewa>();
    m_schemeRows.setSchemes(*m_schemes);
    // Marks the schemes the balance does not cover, and tells the sheet.
    followBalance();
}

void BookController::choose(const QString &option) {
    // Choices are frozen while a submission is in flight.
    if (m_submitState == ButtonState::Loading)
        return;
    // With no copy ready, the loan cannot be chosen; the call is ignored and the previous choice
    // stays.
    if (option == pinjam && siapPinjam() <= 0)
        return;
    m_selected = option;
    m_submitState = ButtonState::Enable;
    emit optionsChanged();
}

Task<void> BookController::submitOption() {
    QPointer<BookController> self(this);
    // Loading makes choose ignore new picks during the pause and the request.
    m_submitState = ButtonState::Loading;
    emit optionsChanged();
    // A pause that also keeps a second press from sending twice.
    QTimer pause;
    pause.setSingleShot(true);
    pause.start(1000);
    co_await qCoro(&pause, &QTimer::timeout);
    if (!self)
        co_return;
    const QString chosen = m_selected;
    // Nothing is chosen: the button goes back to Enable and nothing is sent.
    if (chosen.isEmpty()) {
        m_submitState = ButtonState::Enable;
        emit optionsChanged();
        co_return;
    }
    // The member may leave the book screen while the service answers: a loan or rental that
    // succeeded still updates the collection and the profile through these app-wide objects.
    Session &session = m_session;
    Library &library = m_library;
    Messages &messages = m_messages;
    bool granted = false;
    std::optional<APIError> error;
    if (chosen == pinjam) {
        // The loan is created with the holding's id, and the rental with the nested book's id and
        // the scheme id.
        const QString id = m_entry ? m_entry->id() : QString(QLatin1String(""));
        const APIResponse<ModelPinjam> loan = co_await endpoints::pinjamCreateOne(m_client, id);
        granted = loan.data.has_value();
        error = loan.error;
    } else {
        const std::optional<Buku> book = m_entry ? m_entry->buku() : std::nullopt;
        const QString bukuId = book ? book->id() : QString(QLatin1String(""));
        const APIResponse<ModelSewa> rental =
            co_await endpoints::sewaCreateOne(m_client, bukuId, chosen);
        granted = rental.data.has_value();
        error = rental.error;
    }
    // Once the screen is gone, only the app-wide objects captured above are used; a refused
    // request is then dropped without a message.
    if (!self) {
        if (granted) {
            announceAccess(library, messages);
            co_await session.reloadProfile();
        }
        co_return;
    }
    co_await finishSubmit(granted, error);
    if (!self)
        co_return;
    // The button returns to Enable after success and failure alike.
    m_submitState = ButtonState::Enable;
    emit optionsChanged();
}

void BookController::announceAccess(Library &library, Messages &messages) {
    // The collection and its mirror on the device follow in the background.
    library.synchronizeInBackground();
    messages.showSnackbarSukses(QStringLiteral("Buku berhasil ditambahkan ke Koleksi!"));
}

Task<void> BookController::finishSubmit(bool ok, const std::optional<APIError> &error) {
    if (!ok) {
        // A connection error shows a fixed text; otherwise the service's message is shown, or an
        // empty text when there is no error.
        m_messages.showSnackbarGagal(error && error->isConnectionError()
                                         ? QStringLiteral("Terjadi kesalahan koneksi")
                                         : (error ? error->message() : QString()));
        co_return;
    }
    QPointer<BookController> self(this);
    Session &session = m_session;
    // Success is announced and berhasil emitted before the reader opens and before ownership is
    // checked again.
    announceAccess(m_library, m_messages);
    emit berhasil();
    // The reader is pushed only when it is not already the current route, so it is never stacked
    // twice.
    if (m_router.currentRoute() != Routes::read) {
        const QVariantMap arguments = readerArguments(QStringLiteral("read"));
        m_router.push(Routes::read, arguments);
    }
    // Checking again picks up the new kind and end, so masaPinjam shows the fresh loan or rental.
    const bool owned = co_await checkHeld();
    if (self && owned) {
        m_inCollection = true;
        emit collectionChanged();
    }
    // The token balance changed with the loan or rental.
    co_await session.reloadProfile();
    // The profile reload runs through the captured session even if the controller is gone; the
    // signal is emitted only while it still exists.
    if (self)
        emit optionsChanged();
}

}  // namespace halora
