#pragma once

#include <QtQml/qqmlregistration.h>
#include <QColor>
#include <QObject>
#include <QString>

namespace halora {

// Text colour for a coloured badge: black on light colours, white otherwise.
QColor calculateLuminance(const QColor &color);

// A stable colour per book category name.
struct KategoriWarna {
    static QColor dari(const QString &kategori);
};

// The colour rules, for QML.
class ColorRules : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    using QObject::QObject;
    Q_INVOKABLE QColor kategori(const QString &name) const { return KategoriWarna::dari(name); }
    Q_INVOKABLE QColor textOn(const QColor &color) const { return calculateLuminance(color); }
};

}  // namespace halora
