/*
 * Holds the filter's state and turns it into query keys. Each setter emits `changed` only when the
 * value differs. The language choices come from the service once: `loadBahasa` fetches them, and
 * `prepare` wraps that for the filter button. `prepare` fires `ready` once the choices are known,
 * whether loaded, already present, or failed. Menu row 0 is always "Semua bahasa", so language
 * rows are shifted by one.
 */
#include "presentation/catalogue/controller/katalog_filter.h"

#include <QCoroSignal>
#include <QPointer>

#include "api/api_client.h"
#include "core/guarded_task.h"

namespace halora {

KatalogFilter::KatalogFilter(APIClient &client, QObject *parent)
    : QObject(parent), m_client(client) {}

int KatalogFilter::bahasaIndex() const {
    // With no language chosen, or before the choices load, the menu shows all languages.
    if (!m_bahasaId || !m_bahasa)
        return 0;
    for (qsizetype i = 0; i < m_bahasa->size(); ++i)
        if (m_bahasa->at(i).id == *m_bahasaId)
            return int(i) + 1;
    return 0;
}

void KatalogFilter::setBahasaIndex(int index) {
    std::optional<QString> chosen;
    // Index 0, an out-of-range index, or choices not yet loaded all clear the language. With 3
    // languages, index 3 picks the third and index 4 clears.
    if (m_bahasa && index >= 1 && index <= m_bahasa->size())
        chosen = m_bahasa->at(index - 1).id;
    if (chosen == m_bahasaId)
        return;
    m_bahasaId = chosen;
    emit changed();
}

QStringList KatalogFilter::bahasaChoices() const {
    QStringList labels{QStringLiteral("Semua bahasa")};
    // Before the choices load, the menu holds "Semua bahasa" alone.
    for (const BahasaOption &option : m_bahasa.value_or(QList<BahasaOption>()))
        labels.append(option.label);
    return labels;
}

void KatalogFilter::setTahunDari(const QString &text) {
    if (text == m_tahunDari)
        return;
    m_tahunDari = text;
    emit changed();
}

void KatalogFilter::setTahunSampai(const QString &text) {
    if (text == m_tahunSampai)
        return;
    m_tahunSampai = text;
    emit changed();
}

void KatalogFilter::setBisaDipinjam(bool on) {
    if (on == m_bisaDipinjam)
        return;
    m_bisaDipinjam = on;
    emit changed();
}

void KatalogFilter::setUrut(const QString &key) {
    if (key == m_urut)
        return;
    m_urut = key;
    emit changed();
}

bool KatalogFilter::adaFilter() const {
    return m_bahasaId.has_value() || !m_tahunDari.trimmed().isEmpty() ||
           !m_tahunSampai.trimmed().isEmpty() || m_bisaDipinjam;
}

int KatalogFilter::jumlahFilterAktif() const {
    // The two years count as one filter, so the count is at most 3. Filling both "Dari" and
    // "Sampai" adds 1, and language and borrowable add 1 each.
    const bool years = !m_tahunDari.trimmed().isEmpty() || !m_tahunSampai.trimmed().isEmpty();
    return int(m_bahasaId.has_value()) + int(years) + int(m_bisaDipinjam);
}

bool KatalogFilter::tahunTerbalik() const {
    bool fromOk = false;
    bool toOk = false;
    const int from = m_tahunDari.trimmed().toInt(&fromOk);
    const int to = m_tahunSampai.trimmed().toInt(&toOk);
    // True only when both fields parse as whole numbers and "Dari" is larger, as with "2020" and
    // "2010". An empty or non-numeric field gives false.
    return fromOk && toOk && from > to;
}

QString KatalogFilter::labelUrut(const QString &key) {
    if (key == urutJudul)
        return QStringLiteral("Judul A–Z");
    if (key == urutTerbaru)
        return QStringLiteral("Terbaru");
    if (key == urutTerpopuler)
        return QStringLiteral("Terpopuler");
    return QStringLiteral("Urutkan");
}

bool KatalogFilter::acceptsTahun(const QString &next, int currentYear) {
    if (next.isEmpty())
        return true;
    // More than four characters is refused before the digit check, so a long paste is refused
    // whole.
    if (next.size() > 4)
        return false;
    for (const QChar c : next)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    // A `currentYear` of 0 or less means the real current year. Partial entries compare as
    // numbers, so "20" passes as year 20.
    const int year = currentYear > 0 ? currentYear : QDate::currentDate().year();
    return next.toInt() <= year;
}

void KatalogFilter::reset() {
    // The state is recorded before clearing, so resetting an already empty filter emits nothing.
    // The sort key is not touched.
    const bool had = adaFilter();
    m_bahasaId.reset();
    m_tahunDari.clear();
    m_tahunSampai.clear();
    m_bisaDipinjam = false;
    if (had)
        emit changed();
}

endpoints::Query KatalogFilter::toQuery() const {
    endpoints::Query query;
    if (m_bahasaId)
        query.append({QStringLiteral("bahasaId"), *m_bahasaId});
    if (const QString from = m_tahunDari.trimmed(); !from.isEmpty())
        query.append({QStringLiteral("tahunMin"), from});
    if (const QString to = m_tahunSampai.trimmed(); !to.isEmpty())
        query.append({QStringLiteral("tahunMax"), to});
    if (m_bisaDipinjam)
        query.append({QStringLiteral("bisaDipinjam"), QStringLiteral("1")});
    // The default title sort sends no key.
    if (m_urut != urutJudul)
        query.append({QStringLiteral("urut"), m_urut});
    return query;
}

Task<void> KatalogFilter::loadBahasa() {
    // A load that is under way or already done is not repeated. A caller arriving mid-load waits
    // for it in `prepare` instead.
    if (m_bahasaLoading || m_bahasa)
        co_return;
    QPointer<KatalogFilter> self(this);
    m_bahasaLoading = true;
    emit bahasaChanged();
    const APIResponse<QList<BahasaOption>> reply =
        co_await orFailure(endpoints::getAllBahasa(m_client));
    if (!self)
        co_return;
    // A reply without data leaves an empty list rather than none. The menu then stops loading and
    // is never fetched again.
    m_bahasa = reply.data.value_or(QList<BahasaOption>());
    m_bahasaLoading = false;
    emit bahasaChanged();
    // `changed` is emitted too, because `bahasaIndex` reads the choices.
    emit changed();
}

void KatalogFilter::prepare() {
    guarded(
        this,
        [](QPointer<KatalogFilter> self) -> Task<void> {
            // If a load is already running this returns at once, and the loop below waits for that
            // load's end.
            co_await self->loadBahasa();
            // Another press may be waiting on the same load: each hears when it ends.
            while (self && self->m_bahasaLoading)
                co_await qCoro(self.data(), &KatalogFilter::bahasaChanged);
            if (self)
                emit self->ready();
        }(this),
        [this](const QString &) {
            // On a thrown failure the loading flag clears and missing choices become an empty
            // list. The menu then shows "Semua bahasa" and `ready` still fires.
            m_bahasaLoading = false;
            if (!m_bahasa)
                m_bahasa = QList<BahasaOption>();
            emit bahasaChanged();
            emit ready();
        });
}

}  // namespace halora
