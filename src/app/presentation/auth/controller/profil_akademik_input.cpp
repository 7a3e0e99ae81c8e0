/*
 * Holds a member's academic-profile answers: a civitas, an optional birth date and a table of text
 * answers under fixed keys. Setters emit changed only on a real change, and all read-only
 * properties hang on that one signal. neededFor decides, per civitas, which answers lengkap checks
 * and which toJson sends. isiDari refills everything from a stored profile, and reset empties it.
 */
#include "presentation/auth/controller/profil_akademik_input.h"

#include <QJsonValue>

#include "api/records/shared_records.h"
#include "utils/formatting.h"

namespace halora {

namespace {

const QStringList &textKeys() {
    static const QStringList keys = {QStringLiteral("nim"),        QStringLiteral("nip"),
                                     QStringLiteral("nidn"),       QStringLiteral("programStudi"),
                                     QStringLiteral("fakultas"),   QStringLiteral("unitKerja"),
                                     QStringLiteral("tahunMasuk"), QStringLiteral("tahunLulus")};
    return keys;
}

// The answers each civitas needs, in the order they are sent.
QStringList neededFor(const QString &civitas) {
    if (civitas == QLatin1String("Mahasiswa"))
        return {QStringLiteral("nim"), QStringLiteral("programStudi"), QStringLiteral("fakultas"),
                QStringLiteral("tahunMasuk")};
    if (civitas == QLatin1String("Alumni"))
        return {QStringLiteral("nim"), QStringLiteral("programStudi"), QStringLiteral("fakultas"),
                QStringLiteral("tahunMasuk"), QStringLiteral("tahunLulus")};
    if (civitas == QLatin1String("Dosen"))
        return {QStringLiteral("nidn"), QStringLiteral("fakultas")};
    if (civitas == QLatin1String("Staf"))
        return {QStringLiteral("nip"), QStringLiteral("unitKerja")};
    // An unknown civitas needs nothing. lengkap then reports the profile as incomplete, and toJson
    // sends only the civitas and any birth date.
    return {};
}

// Stored birth dates come as "2001-05-17", sometimes with a time after it.
QDate readDate(const QString &text) {
    const QString trimmed = text.trimmed();
    // The first ten characters are tried as a plain date, so "2001-05-17T08:00:00" still reads as
    // 17 May 2001. Only when that fails is the whole text parsed as a date-time.
    QDate date = QDate::fromString(trimmed.left(10), Qt::ISODate);
    if (!date.isValid()) {
        const QDateTime dateTime = QDateTime::fromString(trimmed, Qt::ISODateWithMs);
        date = dateTime.isValid() ? dateTime.date() : QDate();
    }
    return date;
}

}  // namespace

const QStringList &ProfilAkademikInput::civitasPilihan() {
    static const QStringList pilihan = {QStringLiteral("Mahasiswa"), QStringLiteral("Dosen"),
                                        QStringLiteral("Staf"), QStringLiteral("Alumni")};
    return pilihan;
}

ProfilAkademikInput::ProfilAkademikInput(QObject *parent) : QObject(parent) {}

void ProfilAkademikInput::setCivitas(const QString &civitas) {
    if (m_civitas == civitas)
        return;
    m_civitas = civitas;
    emit changed();
}

void ProfilAkademikInput::setTanggalLahir(const QDate &date) {
    if (m_tanggalLahir == date)
        return;
    m_tanggalLahir = date;
    emit changed();
}

void ProfilAkademikInput::chooseBirthDate(int year, int month, int day) {
    // An impossible day such as (2001, 2, 30) makes an invalid QDate. Both date texts then come
    // out empty, and toJson leaves the date out.
    setTanggalLahir(QDate(year, month, day));
}

QString ProfilAkademikInput::tanggalLahirIso() const {
    if (!m_tanggalLahir.isValid())
        return QString();
    // Zero-padding keeps the ISO shape: year 987, month 5 and day 7 give "0987-05-07".
    return QStringLiteral("%1-%2-%3")
        .arg(m_tanggalLahir.year(), 4, 10, QLatin1Char('0'))
        .arg(m_tanggalLahir.month(), 2, 10, QLatin1Char('0'))
        .arg(m_tanggalLahir.day(), 2, 10, QLatin1Char('0'));
}

QString ProfilAkademikInput::tanggalLahirText() const {
    return m_tanggalLahir.isValid() ? formatTanggal(QDateTime(m_tanggalLahir, QTime(12, 0)))
                                    : QString();
}

void ProfilAkademikInput::setField(const QString &key, const QString &text) {
    // Only the fixed text keys are stored, and text equal to the stored value emits nothing.
    if (!textKeys().contains(key) || m_fields.value(key) == text)
        return;
    m_fields.insert(key, text);
    emit changed();
}

void ProfilAkademikInput::chooseFakultas(const QString &nama) {
    // Always empties the programme, even when the same faculty is picked again, so no programme
    // from another faculty can remain.
    m_fields.insert(QStringLiteral("fakultas"), nama);
    m_fields.insert(QStringLiteral("programStudi"), QString());
    emit changed();
}

bool ProfilAkademikInput::lengkap() const {
    const QStringList needed = neededFor(m_civitas);
    // A missing or unknown civitas counts as incomplete rather than trivially complete.
    if (needed.isEmpty())
        return false;
    return std::all_of(needed.cbegin(), needed.cend(),
                       [this](const QString &key) { return !field(key).trimmed().isEmpty(); });
}

std::optional<QJsonObject> ProfilAkademikInput::toJson() const {
    if (m_civitas.isEmpty())
        return std::nullopt;
    QJsonObject json{{QStringLiteral("civitas"), m_civitas}};
    if (m_tanggalLahir.isValid())
        json.insert(QStringLiteral("tanggalLahir"), tanggalLahirIso());
    const auto put = [this, &json](const QString &key) {
        const QString text = field(key).trimmed();
        // A blank answer is sent as JSON null rather than as an empty string, so its key is still
        // present.
        json.insert(key, text.isEmpty() ? QJsonValue(QJsonValue::Null) : QJsonValue(text));
    };
    if (m_civitas == QLatin1String("Dosen")) {
        put(QStringLiteral("nidn"));
        put(QStringLiteral("fakultas"));
        // A lecturer's programme is optional: left out rather than sent empty.
        if (!programStudi().trimmed().isEmpty())
            put(QStringLiteral("programStudi"));
    } else {
        // Every other civitas sends exactly the keys neededFor lists, in that order; Mahasiswa,
        // for example, sends nim, programStudi, fakultas and tahunMasuk.
        for (const QString &key : neededFor(m_civitas))
            put(key);
    }
    return json;
}

void ProfilAkademikInput::isiDari(const std::optional<ProfilAkademik> &profil) {
    // Members are written directly rather than through the setters, so changed is emitted once at
    // the end, even when nothing differed.
    m_civitas = profil ? profil->civitas() : QString();
    m_tanggalLahir =
        profil ? readDate(profil->value(QStringLiteral("tanggalLahir")).toString()) : QDate();
    // Every text key is written, and each is empty when no profile is given, so answers from an
    // earlier profile never survive.
    for (const QString &key : textKeys())
        m_fields.insert(key, profil ? profil->value(key).toString() : QString());
    emit changed();
}

void ProfilAkademikInput::reset() {
    isiDari(std::nullopt);
}

}  // namespace halora
