/*
 * Gives assistive technology one extra child of the window for each signal, although the signals
 * are painted and have no widget of their own. The window's interface creates these children,
 * registers them with Qt and from then on reaches them by id, listing them after the real widgets.
 * Names, descriptions and places are worked out from the live window on each request, so nothing
 * here needs refreshing when the state changes. Changes are announced separately, by comparing an
 * earlier state with the window's current one.
 */
#include "ui/window_accessible.h"

#include <array>

#include <QPointer>

#include "model/geometry.h"
#include "ui/button_accessible.h"
#include "ui/look.h"
#include "ui/trainer_window.h"
#include "view/control_state.h"

namespace lumenar::ui {

namespace {

class SignalAccessible : public QAccessibleInterface {
public:
    SignalAccessible(TrainerWindow* window, QAccessibleInterface* parent, SignalIndex signal)
        : window_(window), parent_(parent), signal_(signal)
    {
    }

    // The pointer clears itself when the window is destroyed, so an interface still held by then
    // reports itself invalid and answers with empty values.
    bool isValid() const override { return !window_.isNull(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return window_ ? window_->windowHandle() : nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return parent_; }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    void setText(QAccessible::Text, const QString&) override {}
    QAccessible::Role role() const override { return QAccessible::Graphic; }

    QString text(QAccessible::Text t) const override
    {
        if (!window_)
            return {};
        const int i = slot(signal_);
        switch (t) {
        case QAccessible::Name: return toQString(kDesignations[i].caption);
        case QAccessible::Description: return toQString(signalDescription(window_->state(), signal_));
        default: return {};
        }
    }

    QRect rect() const override
    {
        if (!window_)
            return {};
        // From the layout's units to its pixels, then to the window at its present scale, then to
        // the screen, where Qt expects the rectangle.
        const QRect area = window_->toWindow(toPx(signalBox(signal_)));
        return QRect(window_->mapToGlobal(area.topLeft()), area.size());
    }

    QAccessible::State state() const override
    {
        QAccessible::State s;
        s.invisible = window_.isNull() || !window_->isVisible();
        return s;
    }

private:
    QPointer<TrainerWindow> window_;
    QAccessibleInterface* parent_;
    SignalIndex signal_;
};

class WindowAccessible : public QAccessibleWidget {
public:
    explicit WindowAccessible(TrainerWindow* window) : QAccessibleWidget(window, QAccessible::Window)
    {
        for (SignalIndex signal : kSignals) {
            auto* child = new SignalAccessible(window, this, signal);
            // Registering hands the child to Qt's cache, which owns it from then on; only the id
            // is kept, at the signal's slot.
            ids_[slot(signal)] = QAccessible::registerAccessibleInterface(child);
        }
    }
    ~WindowAccessible() override
    {
        // Deletes the child as well as its id; each child holds a bare pointer to this object and
        // must not outlive it.
        for (QAccessible::Id id : ids_)
            QAccessible::deleteAccessibleInterface(id);
    }

    int childCount() const override { return QAccessibleWidget::childCount() + kSignalCount; }

    QAccessibleInterface* child(int index) const override
    {
        const int widgets = QAccessibleWidget::childCount();
        if (index < widgets)
            return QAccessibleWidget::child(index);
        // With 20 widget children, index 23 gives the signal in slot 3; an index past the last
        // signal gives null.
        return index - widgets < kSignalCount ? QAccessible::accessibleInterface(ids_[index - widgets]) : nullptr;
    }

    QAccessibleInterface* signalInterface(SignalIndex signal) const { return QAccessible::accessibleInterface(ids_[slot(signal)]); }

    // The inverse of child(): the same offset must be used in both.
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        for (int i = 0; i < kSignalCount; ++i)
            if (QAccessible::accessibleInterface(ids_[i]) == child)
                return QAccessibleWidget::childCount() + i;
        return QAccessibleWidget::indexOfChild(child);
    }

private:
    std::array<QAccessible::Id, kSignalCount> ids_{};
};

QAccessibleInterface* factory(const QString& className, QObject* object)
{
    if (className == QLatin1String(TrainerWindow::staticMetaObject.className()) && object && object->isWidgetType())
        return new WindowAccessible(static_cast<TrainerWindow*>(object));
    // Null leaves the object to Qt's other factories.
    return nullptr;
}

}  // namespace

void announceAspectChanges(TrainerWindow* window, const SchemeState& before)
{
    if (!QAccessible::isActive())
        return;
    auto* accessible = dynamic_cast<WindowAccessible*>(QAccessible::queryAccessibleInterface(window));
    if (!accessible)
        return;
    // The window must already hold the new state here, or both descriptions are equal and nothing
    // is announced.
    for (SignalIndex signal : kSignals) {
        if (signalDescription(before, signal) == signalDescription(window->state(), signal))
            continue;
        QAccessibleEvent changed(accessible->signalInterface(signal), QAccessible::DescriptionChanged);
        QAccessible::updateAccessibility(&changed);
    }
}

void installWindowAccessibility()
{
    // A static's initialiser runs once, so further windows install nothing again.
    static const bool installed = [] {
        QAccessible::installFactory(factory);
        QAccessible::installFactory(wholeAreaButtonAccessible);
        return true;
    }();
    (void)installed;
}

}  // namespace lumenar::ui
