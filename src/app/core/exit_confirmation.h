#pragma once

#include <QtQml/qqmlregistration.h>
#include <QDateTime>
#include <QObject>
#include <functional>
#include <optional>

namespace halora {

// The double press that leaves the shell: the first press shows a hint, a second one within
// two seconds of the last hint lets the application close.
class ExitConfirmation : public QObject {
    Q_OBJECT
    QML_ELEMENT
public:
    using Clock = std::function<QDateTime()>;
    static constexpr qint64 windowMs = 2000;

    explicit ExitConfirmation(QObject *parent = nullptr);

    void setClock(Clock clock) { m_clock = std::move(clock); }

    // True when the application may close now; otherwise records the hint and shows it.
    Q_INVOKABLE bool konfirmasiKeluar();

signals:
    void hintShown();

private:
    Clock m_clock;
    std::optional<QDateTime> m_lastHint;
};

}  // namespace halora
