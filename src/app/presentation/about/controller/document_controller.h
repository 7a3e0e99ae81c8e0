#pragma once

#include <QtQml/qqmlregistration.h>
#include "core/task.h"

#include "core/controller.h"
#include "core/load_state.h"
#include "reader/pdf_source.h"

namespace halora {

class APIClient;

// A public document of the service (a campus's rules) fetched into memory for the viewer: it is
// never written to disk, as no book is.
class DocumentController : public Controller {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Created by its page")
    Q_PROPERTY(halora::PdfSource *pdf READ pdf CONSTANT)
    Q_PROPERTY(bool ready READ ready NOTIFY stateChanged)
    Q_PROPERTY(halora::LoadState *state READ state CONSTANT)
    Q_PROPERTY(double progress READ progress NOTIFY stateChanged)
public:
    // Larger replies are refused rather than held in memory.
    static constexpr qint64 sizeLimit = 64 * 1024 * 1024;
    static inline const QString gagalDimuat =
        QStringLiteral("Dokumen gagal dimuat. Periksa koneksi Anda lalu coba lagi.");

    DocumentController(APIClient &client, QString assetId, QObject *parent = nullptr);

    void onInit() override;
    Q_INVOKABLE void reload();
    // The viewer could not read what came.
    Q_INVOKABLE void documentFailed();
    Task<void> load();

    PdfSource *pdf() { return &m_pdf; }
    bool ready() const { return !m_pdf.isEmpty() && !m_state.failed(); }
    LoadState *state() { return &m_state; }
    double progress() const { return m_progress; }

signals:
    void stateChanged();

private:
    APIClient &m_client;
    QString m_assetId;
    PdfSource m_pdf;
    LoadState m_state;
    bool m_inFlight = false;
    double m_progress = 0;
};

}  // namespace halora
