#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDate>
#include <QHash>
#include <QJsonObject>
#include <QObject>
#include <QString>
#include <optional>

namespace halora {

class ProfilAkademik;

// The academic profile being entered, for registration and for editing the profile. What a
// member fills in depends on the kind of campus member ("civitas") they are.
class ProfilAkademikInput : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Held by its controller")
    // Empty while none is chosen.
    Q_PROPERTY(QString civitas READ civitas WRITE setCivitas NOTIFY changed)
    // "2001-05-17", empty while none is set.
    Q_PROPERTY(QString tanggalLahirIso READ tanggalLahirIso NOTIFY changed)
    // "17 Mei 2001", empty while none is set.
    Q_PROPERTY(QString tanggalLahirText READ tanggalLahirText NOTIFY changed)
    Q_PROPERTY(QString nim READ nim NOTIFY changed)
    Q_PROPERTY(QString nip READ nip NOTIFY changed)
    Q_PROPERTY(QString nidn READ nidn NOTIFY changed)
    Q_PROPERTY(QString programStudi READ programStudi NOTIFY changed)
    Q_PROPERTY(QString fakultas READ fakultas NOTIFY changed)
    Q_PROPERTY(QString unitKerja READ unitKerja NOTIFY changed)
    Q_PROPERTY(QString tahunMasuk READ tahunMasuk NOTIFY changed)
    Q_PROPERTY(QString tahunLulus READ tahunLulus NOTIFY changed)
    Q_PROPERTY(bool lengkap READ lengkap NOTIFY changed)
public:
    static const QStringList &civitasPilihan();

    explicit ProfilAkademikInput(QObject *parent = nullptr);

    QString civitas() const { return m_civitas; }
    void setCivitas(const QString &civitas);
    QDate tanggalLahir() const { return m_tanggalLahir; }
    void setTanggalLahir(const QDate &date);
    // A day picked on the calendar (month 1 to 12).
    Q_INVOKABLE void chooseBirthDate(int year, int month, int day);
    QString tanggalLahirIso() const;
    QString tanggalLahirText() const;
    QString nim() const { return field(QStringLiteral("nim")); }
    QString nip() const { return field(QStringLiteral("nip")); }
    QString nidn() const { return field(QStringLiteral("nidn")); }
    QString programStudi() const { return field(QStringLiteral("programStudi")); }
    QString fakultas() const { return field(QStringLiteral("fakultas")); }
    QString unitKerja() const { return field(QStringLiteral("unitKerja")); }
    QString tahunMasuk() const { return field(QStringLiteral("tahunMasuk")); }
    QString tahunLulus() const { return field(QStringLiteral("tahunLulus")); }

    QString field(const QString &key) const { return m_fields.value(key); }
    // One of the text answers by its key ("nim", "fakultas", ...).
    Q_INVOKABLE void setField(const QString &key, const QString &text);
    // A faculty chosen from the list: the programme chosen under the previous one goes.
    Q_INVOKABLE void chooseFakultas(const QString &nama);

    // Every answer the chosen civitas needs is filled (after trimming).
    bool lengkap() const;
    // The object sent to the service, or nothing while no civitas is chosen.
    std::optional<QJsonObject> toJson() const;
    // Fills the answers from a stored profile (nothing stored: everything empty).
    void isiDari(const std::optional<ProfilAkademik> &profil);
    void reset();

signals:
    void changed();

private:
    QString m_civitas;
    QDate m_tanggalLahir;
    QHash<QString, QString> m_fields;
};

}  // namespace halora
