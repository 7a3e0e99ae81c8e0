#pragma once

#include <QtQml/qqmlregistration.h>
#include <QQuickItem>

namespace halora {

// The root of a drawn control (a button, a toggle, a choice) whose state a screen reader must
// hear as it is drawn. Qt Quick reports every item as enabled; a control made on this item
// reports itself disabled while it is disabled or `inert` (drawn greyed out while it keeps the
// keyboard focus, so that the focus does not drop to nowhere when a button turns busy). Its name,
// role, description and checked state come from the usual `Accessible` properties.
class ControlItem : public QQuickItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool inert READ inert WRITE setInert NOTIFY inertChanged)
    // Whether the control shows more (a folded text, a section) and is now open.
    Q_PROPERTY(bool expandable READ expandable WRITE setExpandable NOTIFY expandableChanged)
    Q_PROPERTY(bool expanded READ expanded WRITE setExpanded NOTIFY expandedChanged)
public:
    explicit ControlItem(QQuickItem *parent = nullptr);

    bool inert() const { return m_inert; }
    void setInert(bool inert);
    bool expandable() const { return m_expandable; }
    void setExpandable(bool expandable);
    bool expanded() const { return m_expanded; }
    void setExpanded(bool expanded);

signals:
    void inertChanged();
    void expandableChanged();
    void expandedChanged();

private:
    void announceState(bool disabled, bool expanded);

    bool m_inert = false;
    bool m_expandable = false;
    bool m_expanded = false;
};

}  // namespace halora
