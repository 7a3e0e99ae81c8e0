#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QTimer>
#include <functional>
#include <optional>
#include "core/task.h"

#include "api/records/shared_records.h"
#include "core/controller.h"
#include "presentation/read/controller/marked_page_model.h"
#include "presentation/read/controller/reader_view_state.h"
#include "presentation/read/controller/review_controller.h"
#include "presentation/shared/fact_model.h"
#include "reader/pdf_source.h"
#include "reader/screen_guard.h"
#include "sql/model_buku_sql.h"

namespace halora {

class APIClient;
class BookFileService;
class Messages;
class SQLHelper;
class SharedPreferencesManager;

// One reading session: finds the book, opens it in memory, follows the page on screen, reports
// pages read long enough, keeps progress and marked pages on the device, and covers the page
// while the screen is being captured. Three screens share it and differ only in where the book
// comes from (`Source`): a catalogue book on "/read" (its stored copy when the service is out of
// reach), a book of the member's collection on "/read-collection", and a stored copy on
// "/offline-read", which never asks the service anything.
class ReadController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(bool bookLoaded READ bookLoaded NOTIFY bookChanged)
    Q_PROPERTY(QString judul READ judul NOTIFY bookChanged)
    Q_PROPERTY(QString penulis READ penulis NOTIFY bookChanged)
    // What the screen offers besides the book: the review, the book's details, and keeping the
    // window out of captures.
    Q_PROPERTY(bool reviewOffered READ reviewOffered CONSTANT)
    Q_PROPERTY(bool infoOffered READ infoOffered CONSTANT)
    Q_PROPERTY(bool guardsDisplay READ guardsDisplay CONSTANT)
    // Label and value maps of the book info sheet; rows without a value are left out.
    Q_PROPERTY(halora::FactModel *info READ info CONSTANT)
    Q_PROPERTY(halora::PdfSource *pdf READ pdf CONSTANT)
    Q_PROPERTY(bool pdfReady READ pdfReady NOTIFY pdfChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY stateChanged)
    Q_PROPERTY(bool notFound READ notFound NOTIFY stateChanged)
    Q_PROPERTY(bool downloading READ downloading NOTIFY stateChanged)
    Q_PROPERTY(double downloadProgress READ downloadProgress NOTIFY stateChanged)
    Q_PROPERTY(bool offline READ offline NOTIFY stateChanged)
    Q_PROPERTY(bool isSample READ isSample CONSTANT)
    Q_PROPERTY(int currentPage READ currentPage NOTIFY pageChangedSignal)
    Q_PROPERTY(int totalPages READ totalPages WRITE setTotalPages NOTIFY infoChanged)
    // The highest page the go-to-page dialog takes.
    Q_PROPERTY(int pageLimit READ pageLimit NOTIFY infoChanged)
    Q_PROPERTY(halora::MarkedPageModel *markedPages READ markedPages CONSTANT)
    Q_PROPERTY(bool currentMarked READ currentMarked NOTIFY markedChanged)
    Q_PROPERTY(bool screenshotOverlay READ screenshotOverlay NOTIFY captureChanged)
    Q_PROPERTY(bool recordingActive READ recordingActive NOTIFY captureChanged)
    // The member's review of the book and its gate.
    Q_PROPERTY(halora::ReviewController *review READ review CONSTANT)
    // How the book is shown: the bars, the search bar, the page's colours and fit; the fit is
    // kept for the catalogue book, whichever screen opened it.
    Q_PROPERTY(halora::ReaderViewState *view READ view CONSTANT)
public:
    static constexpr int sampleLimit = 10;

    // What the session needs from the rest of the application.
    struct Hooks {
        std::function<QString()> memberId;
        // The member kept on the device at sign-in, for when no profile could be loaded.
        std::function<Task<QString>()> storedMemberId;
        std::function<void()> reloadCollections;
        // Ends when the collection's synchronisations started so far have ended.
        std::function<Task<void>()> collectionSettled;
        std::function<void()> reloadMyBooksQuietly;
        std::function<QDateTime()> now = [] { return QDateTime::currentDateTime(); };
        std::function<QString()> supportDirectory;
        // The member's row of a book with the end it may be trusted with offline (a sealed end,
        // a clock not set back); none without one. Without the hook the row is read as stored.
        std::function<Task<std::optional<ModelBukuSql>>(QString member, QString bookId)> trustedRow;
        // Where the view's choices are remembered; none keeps them for the session only.
        SharedPreferencesManager *preferences = nullptr;
    };

    enum class Source {
        // A catalogue book, by its book id.
        catalogue,
        // A book of the member's collection, by the member's book id; `bukuId` names the
        // catalogue book for reading reports and the review.
        collection,
        // The copy stored on the device, by its book id.
        device,
    };

    // What the reading screen was opened with.
    struct Arguments {
        QString bookId;
        bool sample = false;
        Source source = Source::catalogue;
        QString bukuId;
    };

    ReadController(APIClient &client, BookFileService &files, SQLHelper &sql, Messages &messages,
                   ScreenGuard *guard, Hooks hooks, Arguments arguments, QObject *parent = nullptr);
    ~ReadController() override;

    void onInit() override;
    void onClose() override;
    Task<void> start();
    Task<void> getBuku();
    Task<void> getBukuAnggota();
    // Opens the stored copy of `id`; false when there is none to read.
    Task<bool> readCopy(QString id);
    Task<std::optional<ModelBukuSql>> readRow(QString id);
    Task<void> openFile();
    // Asks the service whether the member still holds the book while it opens; a copy the
    // member no longer holds closes. Out of reach, a stored copy is held to its sealed end.
    Task<void> confirmHolding(int opening, bool stored);
    // Closes the book with why.
    void refuse(const QString &message);
    Task<int> getLastPageSeen(QString bookId);
    // The once-per-session jump to where the member stopped, when the viewer has the book.
    Q_INVOKABLE void lanjutkanKeTerakhir();
    Q_INVOKABLE void goToLastPageSeen();
    // A page chosen in the marked-pages sheet; the viewer's report then moves the session.
    Q_INVOKABLE void goToMarkedPage(int page);
    // Goes to a typed page of 1 to `pageLimit`. Returns why the text was refused, or the empty
    // text once the page is shown.
    Q_INVOKABLE QString goToTypedPage(const QString &text);
    // Opens the book again after a failure (the service back, a portal signed in to).
    Q_INVOKABLE void retry();
    Q_INVOKABLE void onPageChanged(int page);
    // Keeps the window out of screen captures while the screen shows the book.
    Q_INVOKABLE void secureDisplay(bool on);
    Task<void> saveProgress();
    // Saves the page reached; a failure is the member's to know.
    void saveProgressNow();
    Task<QList<int>> getStaredPages();
    Q_INVOKABLE void onStarChanged();
    Task<void> mark();
    // Reads the marked pages of the book again.
    Task<void> loadMarks();
    // The viewer could not read the book it was given.
    Q_INVOKABLE void dropUnreadableCopy();
    // One tick of the page timer: the time on the current page so far.
    void tickPageTimer();
    void capture(CaptureEvent::Value event);

    bool bookLoaded() const { return m_book.has_value(); }
    QString judul() const { return m_book ? m_book->judul() : QString(); }
    QString penulis() const { return m_book ? m_book->penulis() : QString(); }
    bool reviewOffered() const { return !m_isSample && m_arguments.source != Source::device; }
    bool infoOffered() const { return m_arguments.source == Source::catalogue; }
    bool guardsDisplay() const { return m_arguments.source != Source::device; }
    FactModel *info() { return &m_info; }
    QList<Fact> infoFacts() const;
    PdfSource *pdf() { return &m_pdf; }
    bool pdfReady() const { return !m_pdf.isEmpty(); }
    QString errorMessage() const { return m_errorMessage.value_or(QString()); }
    bool notFound() const { return m_notFound; }
    bool downloading() const { return m_downloading; }
    double downloadProgress() const { return m_downloadProgress; }
    bool offline() const { return m_offline; }
    bool isSample() const { return m_isSample; }
    int currentPage() const { return m_currentPage; }
    int totalPages() const { return m_totalPages.value_or(0); }
    void setTotalPages(int pages);
    int pageLimit() const;
    MarkedPageModel *markedPages() { return &m_markedPages; }
    bool currentMarked() const { return m_markedPages.contains(m_currentPage); }
    bool screenshotOverlay() const { return m_screenshotOverlay; }
    bool recordingActive() const { return m_recordingActive; }
    ReviewController *review() { return &m_review; }
    ReaderViewState *view() { return &m_view; }
    // Hands the viewer the page texts stored beside the book, when there are any.
    Task<void> loadPageTexts();
    std::optional<int> lastPageSeen() const { return m_lastPageSeen; }
    bool saveTimerActive() const { return m_saveTimer.isActive(); }

signals:
    void bookChanged();
    void infoChanged();
    void pdfChanged();
    void stateChanged();
    void pageChangedSignal();
    void markedChanged();
    void captureChanged();
    // Asks the viewer to show this page (1-based).
    void jumpRequested(int page);

private:
    QString bookId() const;
    QString memberId() const;
    // The catalogue book the reports and the review are about.
    QString reportedBookId() const;
    // Whether pages read long enough are reported to the service.
    bool reportsPages() const;
    QString encryptedPath() const;
    void report(int halaman, int durasi);
    // Whether the book is stored on the device, so that its page texts can be kept beside it.
    bool keepsPageTexts() const;

    APIClient &m_client;
    BookFileService &m_files;
    SQLHelper &m_sql;
    Messages &m_messages;
    QPointer<ScreenGuard> m_guard;
    Hooks m_hooks;
    Arguments m_arguments;
    QString m_storedMember;
    QMetaObject::Connection m_captureSubscription;

    QTimer m_pageTimer;
    QTimer m_saveTimer;
    QTimer m_screenshotTimer;
    QDateTime m_pageStart;
    qint64 m_pageDurationMs = 0;

    std::optional<Buku> m_book;
    PdfSource m_pdf;
    std::optional<QString> m_errorMessage;
    bool m_notFound = false;
    bool m_downloading = false;
    double m_downloadProgress = 0;
    bool m_offline = false;
    // The service or the loan's end refused the book: nothing more of it is shown.
    bool m_refused = false;
    int m_opening = 0;
    bool m_isSample = false;
    int m_currentPage = 1;
    std::optional<int> m_lastPageSeen;
    std::optional<int> m_totalPages;
    MarkedPageModel m_markedPages;
    FactModel m_info;
    bool m_screenshotOverlay = false;
    bool m_recordingActive = false;
    bool m_jumpedToLast = false;
    // A mark or unmark is being written; further taps wait for it to finish.
    bool m_marking = false;
    ReviewController m_review;
    ReaderViewState m_view;
};

}  // namespace halora
