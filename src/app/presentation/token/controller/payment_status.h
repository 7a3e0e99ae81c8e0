#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <QString>

namespace halora {

// Where a payment stands, as the service reports it; a status this client does not know is
// `Unknown` and is treated as still open.
class PaymentStatus : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Only an enumeration")
public:
    enum Value { Unknown, Pending, Paid, Expired, Failed };
    Q_ENUM(Value)

    static Value fromService(const QString &status) {
        if (status == QLatin1String("PENDING"))
            return Pending;
        if (status == QLatin1String("PAID"))
            return Paid;
        if (status == QLatin1String("EXPIRED"))
            return Expired;
        if (status == QLatin1String("FAILED"))
            return Failed;
        return Unknown;
    }
    static bool ended(Value status) {
        return status == Paid || status == Expired || status == Failed;
    }
    // What the member reads for `status`: words, never the service's code.
    static QString label(Value status) {
        switch (status) {
            case Pending:
                return QStringLiteral("Menunggu Pembayaran");
            case Paid:
                return QStringLiteral("Pembayaran Berhasil");
            case Expired:
                return QStringLiteral("Kedaluwarsa");
            case Failed:
                return QStringLiteral("Pembayaran gagal");
            case Unknown:
                break;
        }
        return QStringLiteral("Status pembayaran belum diketahui");
    }
};

}  // namespace halora
