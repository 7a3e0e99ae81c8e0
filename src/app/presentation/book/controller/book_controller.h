#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <optional>
#include "core/task.h"

#include "api/api_response.h"
#include "api/records/feature_records.h"
#include "core/controller.h"
#include "core/load_state.h"
#include "presentation/book/controller/skema_sewa_model.h"
#include "presentation/shared/fact_model.h"
#include "shared/ui_states.h"

namespace halora {

class APIClient;
class Messages;
class Router;
class Library;
class Session;

// The availability sentence of the options sheet; empty when copies are ready.
QString keteranganPinjam(bool adaSkema, qint64 siapPinjam, qint64 jumlahCopy,
                         const std::optional<QDateTime> &tersediaLagi);

// One book of the campus catalogue, and borrowing or renting it.
class BookController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    // Reading the holding from the service: the screen waits for it, or says why it could not.
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    Q_PROPERTY(bool detailLoaded READ detailLoaded NOTIFY detailChanged)
    Q_PROPERTY(QString kategori READ kategori NOTIFY detailChanged)
    Q_PROPERTY(QString judul READ judul NOTIFY detailChanged)
    Q_PROPERTY(QString tahunTerbit READ tahunTerbit NOTIFY detailChanged)
    Q_PROPERTY(QString penulis READ penulis NOTIFY detailChanged)
    Q_PROPERTY(QString sinopsis READ sinopsis NOTIFY detailChanged)
    Q_PROPERTY(QString sampul READ sampul NOTIFY detailChanged)
    Q_PROPERTY(QString penerbit READ penerbit NOTIFY detailChanged)
    // Label and value maps of the about card.
    Q_PROPERTY(halora::FactModel *tentang READ tentang CONSTANT)
    Q_PROPERTY(int siapPinjam READ siapPinjam NOTIFY detailChanged)
    Q_PROPERTY(QString keterangan READ keterangan NOTIFY optionsChanged)
    Q_PROPERTY(bool inCollection READ inCollection NOTIFY collectionChanged)
    // False until the service has said whether the book is already the member's: until then
    // the screen cannot tell "Baca Buku" from "Pinjam / Sewa Buku".
    Q_PROPERTY(bool collectionChecked READ collectionChecked NOTIFY collectionChanged)
    // Until when the member holds the book: "Dipinjam hingga 31 Des 2025, 14.30" or "Disewa
    // hingga …"; empty when the book is not the member's or its end is not known.
    Q_PROPERTY(QString masaPinjam READ masaPinjam NOTIFY collectionChanged)
    // Three days or fewer are left, or none: the end is drawn in the warning colour.
    Q_PROPERTY(bool masaPinjamHampirBerakhir READ masaPinjamHampirBerakhir NOTIFY collectionChanged)
    Q_PROPERTY(bool schemesLoaded READ schemesLoaded NOTIFY optionsChanged)
    // Maps with "id", "judul" and "subjudul" per rental scheme.
    Q_PROPERTY(halora::SkemaSewaModel *schemes READ schemes CONSTANT)
    // The chosen option: the free loan, or a rental scheme's id.
    Q_PROPERTY(QString selectedOption READ selectedOption NOTIFY optionsChanged)
    Q_PROPERTY(bool loanChosen READ loanChosen NOTIFY optionsChanged)
    // The chosen rental costs more than the member's balance: the action buys tokens instead.
    Q_PROPERTY(bool shortOfTokens READ shortOfTokens NOTIFY optionsChanged)
    // What the sheet's action does: "Pinjam", "Sewa 7 Hari", "Beli Token", or "Pilih Opsi" while
    // nothing is chosen.
    Q_PROPERTY(QString actionText READ actionText NOTIFY optionsChanged)
    Q_PROPERTY(halora::ButtonState::Value submitState READ submitState NOTIFY optionsChanged)
    Q_PROPERTY(QString saldoToken READ saldoToken NOTIFY optionsChanged)
public:
    static inline const QString pinjam = QStringLiteral("PINJAM");

    BookController(APIClient &client, Router &router, Messages &messages, Session &session,
                   Library &library, QObject *parent = nullptr);

    void onInit() override;
    // The catalogue entry (holding) the screen opens with.
    void setHoldingId(const QString &holdingId) { m_holdingId = holdingId; }
    // Reads the holding again after a failed opening.
    Q_INVOKABLE void reload() { onInit(); }

    LoadState *state() { return &m_state; }

    bool detailLoaded() const { return m_detail.has_value(); }
    QString kategori() const;
    QString judul() const;
    QString tahunTerbit() const;
    QString penulis() const;
    QString sinopsis() const;
    QString sampul() const;
    QString penerbit() const;
    FactModel *tentang() { return &m_tentang; }
    QList<Fact> tentangFacts() const;
    int siapPinjam() const;
    QString keterangan() const;
    bool inCollection() const { return m_inCollection; }
    bool collectionChecked() const { return m_collectionChecked; }
    QString masaPinjam() const;
    bool masaPinjamHampirBerakhir() const;
    bool schemesLoaded() const { return m_schemes.has_value(); }
    SkemaSewaModel *schemes() { return &m_schemeRows; }
    QString selectedOption() const { return m_selected; }
    bool loanChosen() const { return m_selected == pinjam; }
    bool shortOfTokens() const;
    QString actionText() const;
    ButtonState::Value submitState() const { return m_submitState; }
    QString saldoToken() const;
    // The "asset" argument of the reader: the book's id.
    Q_INVOKABLE QVariantMap readerArguments(const QString &type) const;

    Q_INVOKABLE void choose(const QString &option);
    Q_INVOKABLE void chooseLoan() { choose(pinjam); }
    Q_INVOKABLE void submit();
    Task<void> submitOption();

signals:
    void detailChanged();
    void collectionChanged();
    void optionsChanged();
    // The loan or rental went through: the sheet closes and the reader opens.
    void berhasil();

private:
    Task<void> open();
    Task<bool> checkHeld();
    // The caller awaits it, so the error it refers to outlives the call.
    Task<void> finishSubmit(bool ok, const std::optional<APIError> &error);
    // What a granted loan or rental updates, also when its screen is already gone: the
    // collection and the success message, then the profile.
    static void announceAccess(Library &library, Messages &messages);
    std::optional<Buku> buku() const;
    std::optional<SkemaSewa> chosenScheme() const;
    void followBalance();

    APIClient &m_client;
    Router &m_router;
    Messages &m_messages;
    Session &m_session;
    Library &m_library;
    QString m_holdingId;
    LoadState m_state;
    std::optional<BukuPerpustakaan> m_entry;
    std::optional<BukuPerpustakaan> m_detail;
    std::optional<QList<SkemaSewa>> m_schemes;
    SkemaSewaModel m_schemeRows;
    FactModel m_tentang;
    bool m_inCollection = false;
    bool m_collectionChecked = false;
    // The end and kind of the member's loan or rental, as the last check found them.
    QDateTime m_heldUntil;
    QString m_heldKind;
    QString m_selected;
    ButtonState::Value m_submitState = ButtonState::Disable;
};

}  // namespace halora
