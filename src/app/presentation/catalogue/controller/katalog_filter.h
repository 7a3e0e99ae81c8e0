#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDate>
#include <QObject>
#include <QStringList>
#include <optional>
#include "core/task.h"

#include "api/endpoints.h"
#include "api/records/shared_records.h"

namespace halora {

class APIClient;

// The catalogue filter shared by the search tab and the category screen: language, publication
// years, borrowable only, and the sort key. Each control writes into it at once; the list asks
// for `toQuery()` when it applies it.
class KatalogFilter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Owned by its screen's controller")
    // The row of the chosen language in `bahasaChoices`: 0 for all languages.
    Q_PROPERTY(int bahasaIndex READ bahasaIndex WRITE setBahasaIndex NOTIFY changed)
    // "Semua bahasa", then every language choice: the language menu.
    Q_PROPERTY(QStringList bahasaChoices READ bahasaChoices NOTIFY bahasaChanged)
    Q_PROPERTY(bool bahasaLoading READ bahasaLoading NOTIFY bahasaChanged)
    Q_PROPERTY(QString tahunDari READ tahunDari WRITE setTahunDari NOTIFY changed)
    Q_PROPERTY(QString tahunSampai READ tahunSampai WRITE setTahunSampai NOTIFY changed)
    Q_PROPERTY(bool bisaDipinjam READ bisaDipinjam WRITE setBisaDipinjam NOTIFY changed)
    Q_PROPERTY(QString urut READ urut WRITE setUrut NOTIFY changed)
    Q_PROPERTY(bool adaFilter READ adaFilter NOTIFY changed)
    Q_PROPERTY(int jumlahFilterAktif READ jumlahFilterAktif NOTIFY changed)
    // Set while "Dari" is a later year than "Sampai": the list is asked as it is, and says why it
    // may come back empty.
    Q_PROPERTY(bool tahunTerbalik READ tahunTerbalik NOTIFY changed)
public:
    static inline const QString urutJudul = QStringLiteral("judul");
    static inline const QString urutTerbaru = QStringLiteral("terbaru");
    static inline const QString urutTerpopuler = QStringLiteral("terpopuler");

    KatalogFilter(APIClient &client, QObject *parent = nullptr);

    int bahasaIndex() const;
    void setBahasaIndex(int index);
    QStringList bahasaChoices() const;
    bool bahasaLoading() const { return m_bahasaLoading; }
    QString tahunDari() const { return m_tahunDari; }
    void setTahunDari(const QString &text);
    QString tahunSampai() const { return m_tahunSampai; }
    void setTahunSampai(const QString &text);
    bool bisaDipinjam() const { return m_bisaDipinjam; }
    void setBisaDipinjam(bool on);
    QString urut() const { return m_urut; }
    void setUrut(const QString &key);
    bool adaFilter() const;
    int jumlahFilterAktif() const;
    bool tahunTerbalik() const;

    // The menu label of a sort key, "Urutkan" for an unknown one.
    Q_INVOKABLE static QString labelUrut(const QString &key);
    // Whether a year field may go from `previous` to `next`: empty, or digits whose first four
    // make a year no later than this one. A refused edit keeps the previous text.
    Q_INVOKABLE static bool acceptsTahun(const QString &next, int currentYear = 0);
    // Clears the language, both years and "borrowable only"; the sort key stays.
    Q_INVOKABLE void reset();

    endpoints::Query toQuery() const;
    // Loads the language choices once; a failure leaves the menu with "Semua bahasa" only.
    Task<void> loadBahasa();
    // The same, started from the filter button; `ready` fires when the choices are known.
    Q_INVOKABLE void prepare();

signals:
    void changed();
    void bahasaChanged();
    void ready();

private:
    APIClient &m_client;
    std::optional<QString> m_bahasaId;
    QString m_tahunDari;
    QString m_tahunSampai;
    bool m_bisaDipinjam = false;
    QString m_urut = urutJudul;
    std::optional<QList<BahasaOption>> m_bahasa;
    bool m_bahasaLoading = false;
};

}  // namespace halora
