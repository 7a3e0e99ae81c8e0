/*
 * Gives each ControlItem its own accessibility interface, built by a factory that Qt consults for
 * every accessible object. The interface reads name, role, description and checked state from the
 * item's `Accessible` attached object. It takes disabled (with `inert` included) and expandable
 * state from the item itself. Actions are passed back to the attached object, so the page's
 * handlers run as they would for Qt Quick's own items. The item's setters send state-change events
 * so that a listening screen reader asks for the state again.
 */
#include "control_item.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QQuickWindow>

namespace halora {

namespace {

// The item's `Accessible` attached object, which holds what the page set: name, role,
// description, checked. Qt makes it a child of the item.
QObject *attachedOf(const QQuickItem *item) {
    // The attached object is found by class name through the meta-object, so no header of its type
    // is needed.
    for (QObject *child : item->children()) {
        if (child->inherits("QQuickAccessibleAttached"))
            return child;
    }
    return nullptr;
}

// Roles the user acts on. A control with one of these roles is reported focusable even when it
// does not take focus on Tab.
bool isInteractive(QAccessible::Role role) {
    switch (role) {
        case QAccessible::Button:
        case QAccessible::CheckBox:
        case QAccessible::RadioButton:
        case QAccessible::Link:
        case QAccessible::PageTab:
        case QAccessible::MenuItem:
        case QAccessible::ListItem:
            return true;
        default:
            return false;
    }
}

// What a screen reader sees of a ControlItem: the same as Qt Quick reports for any item, with
// the disabled and expanded states it leaves out. A control is a leaf: what it draws inside is
// said by its name.
class ControlAccessible : public QAccessibleObject, public QAccessibleActionInterface {
public:
    explicit ControlAccessible(ControlItem *item) : QAccessibleObject(item) {}

    ControlItem *control() const { return static_cast<ControlItem *>(object()); }

    QVariant attachedValue(const char *name) const {
        const QObject *attached = attachedOf(control());
        return attached ? attached->property(name) : QVariant();
    }

    QWindow *window() const override { return control()->window(); }

    // Walks up the item tree to the first ancestor whose interface lists this control as a child,
    // so the reported parent matches the tree a screen reader walks down. When no ancestor does,
    // the window is the parent.
    QAccessibleInterface *parent() const override {
        for (QQuickItem *item = control()->parentItem(); item; item = item->parentItem()) {
            QAccessibleInterface *candidate = QAccessible::queryAccessibleInterface(item);
            if (candidate && candidate->indexOfChild(this) >= 0)
                return candidate;
        }
        return control()->window() ? QAccessible::queryAccessibleInterface(control()->window())
                                   : nullptr;
    }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
            case QAccessible::Name:
                return attachedValue("name").toString();
            case QAccessible::Description:
                return attachedValue("description").toString();
            default:
                return {};
        }
    }
    void setText(QAccessible::Text, const QString &) override {}

    // A page that set no role gets Button.
    QAccessible::Role role() const override {
        const QVariant role = attachedValue("role");
        return role.isValid() ? QAccessible::Role(role.toInt()) : QAccessible::Button;
    }

    QAccessible::State state() const override {
        ControlItem *item = control();
        QAccessible::State state;
        QQuickWindow *window = item->window();
        // Zero opacity counts as invisible, even though the item itself may still be visible.
        if (!window || !window->isVisible() || !item->isVisible() || qFuzzyIsNull(item->opacity()))
            state.invisible = true;
        // Reported offscreen when the control's global rectangle does not meet the window's
        // rectangle.
        if (window && !rect().intersects(QRect(window->mapToGlobal(QPoint(0, 0)), window->size())))
            state.offscreen = true;
        state.focusable = item->activeFocusOnTab() || isInteractive(role());
        state.focused = item->hasActiveFocus();
        // An inert control keeps its focus but reports disabled, so a busy button is announced as
        // unavailable without losing focus.
        state.disabled = !item->isEnabled() || item->inert();
        state.checkable = attachedValue("checkable").toBool() || role() == QAccessible::CheckBox ||
                          role() == QAccessible::RadioButton;
        state.checked = attachedValue("checked").toBool();
        state.selected = attachedValue("selected").toBool();
        state.expandable = item->expandable();
        // Expanded and collapsed are reported only for expandable controls, so a plain button
        // reports neither.
        state.expanded = item->expandable() && item->expanded();
        state.collapsed = item->expandable() && !item->expanded();
        return state;
    }

    QRect rect() const override {
        ControlItem *item = control();
        if (!item->window())
            return {};
        // Scene coordinates are shifted by the window's global origin to give screen coordinates.
        const QRectF scene = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
        return scene.toAlignedRect().translated(item->window()->mapToGlobal(QPoint(0, 0)));
    }

    void *interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::ActionInterface)
            return static_cast<QAccessibleActionInterface *>(this);
        return QAccessibleObject::interface_cast(type);
    }

    // A disabled control offers no actions. Otherwise press is always offered, toggle only when
    // the control is checkable, and focus only when it is focusable.
    QStringList actionNames() const override {
        if (state().disabled)
            return {};
        QStringList names{pressAction()};
        if (state().checkable)
            names << toggleAction();
        if (state().focusable)
            names << setFocusAction();
        return names;
    }
    void doAction(const QString &name) override {
        if (state().disabled)
            return;
        if (name == setFocusAction()) {
            control()->forceActiveFocus(Qt::OtherFocusReason);
            return;
        }
        // The page's handlers listen on the attached object's signals.
        QObject *attached = attachedOf(control());
        // The slot is called by name on the attached object; when there is no attached object,
        // nothing happens.
        if (attached && name == pressAction())
            QMetaObject::invokeMethod(attached, "pressAction");
        else if (attached && name == toggleAction())
            QMetaObject::invokeMethod(attached, "toggleAction");
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }
};

// Returns null for any other object, so Qt moves on to the next factory.
QAccessibleInterface *controlFactory(const QString &, QObject *object) {
    if (auto *control = qobject_cast<ControlItem *>(object))
        return new ControlAccessible(control);
    return nullptr;
}

}  // namespace

// Qt Quick installs its own factory with its window; the newest factory is asked first. Ours goes
// (back) to the end as each control is made, before Qt asks for the control's interface.
ControlItem::ControlItem(QQuickItem *parent) : QQuickItem(parent) {
    QAccessible::removeFactory(controlFactory);
    QAccessible::installFactory(controlFactory);
}

// When no assistive client is active, the event is skipped.
void ControlItem::announceState(bool disabled, bool expanded) {
    if (!QAccessible::isActive())
        return;
    // These fields mark which state bits changed, not their new values. Expanded and collapsed
    // flip together, so both are marked.
    QAccessible::State changed;
    changed.disabled = disabled;
    changed.expanded = expanded;
    changed.collapsed = expanded;
    QAccessibleStateChangeEvent event(this, changed);
    QAccessible::updateAccessibility(&event);
}

void ControlItem::setInert(bool inert) {
    if (m_inert == inert)
        return;
    m_inert = inert;
    emit inertChanged();
    // Inert changes what `state` reports as disabled, so the disabled bit is announced as changed.
    announceState(true, false);
}

void ControlItem::setExpandable(bool expandable) {
    if (m_expandable == expandable)
        return;
    m_expandable = expandable;
    emit expandableChanged();
    announceState(false, true);
}

void ControlItem::setExpanded(bool expanded) {
    if (m_expanded == expanded)
        return;
    m_expanded = expanded;
    emit expandedChanged();
    announceState(false, true);
}

}  // namespace halora
