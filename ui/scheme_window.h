#pragma once
// The trainer's one window: draws the SchemeState and turns clicks, keys and timer ticks
// into the core's user actions.
#include <array>
#include <functional>
#include <optional>

#include <QWidget>

#include "model/controls.h"
#include "model/scheme_state.h"
#include "view/picture.h"

class QAbstractButton;
class QButtonGroup;
class QTimer;

namespace lumenar::ui {

class Scheme : public QWidget {
    Q_OBJECT

public:
    explicit Scheme(QWidget* parent = nullptr);

    const SchemeState& state() const { return state_; }
    QWidget* controlWidget(ControlId id) const { return widgets_[static_cast<int>(id)]; }
    // The widget of a control as the class it was built with.
    template <class W>
    W* widget(ControlId id) const
    {
        return static_cast<W*>(controlWidget(id));
    }
    QTimer* flashingTimer(TimerId t) const { return timers_[slot(t)]; }
    // What a timeout of the timer does: the tick, then a repaint of that lamp only.
    void deliverTick(TimerId t);
    // Runs one user action on the state, then brings widgets, timers and the picture up to date.
    void deliver(const std::function<bool(SchemeState&)>& action);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeControl(const ControlGeometry& c);
    void buildControls();
    void buildQuizControls();
    void syncQuiz(const SchemeState& before);
    void openAspectChoice(SignalIndex signal);
    void buildTimers();
    void applyDesktopColours();
    void sync(const SchemeState& before);
    void syncTimers();
    void repaintChanges();
    std::optional<ControlId> controlOf(const QWidget* w) const;
    bool moveSelection(ControlId from, bool forward);

    SchemeState state_;
    Picture shown_ = schemePicture(state_);  // the picture on screen, to tell what an event changed
    std::array<QWidget*, kControlIdCount> widgets_{};
    std::array<QButtonGroup*, 3> groups_{};
    std::array<QTimer*, kTimerCount> timers_{};
    std::array<std::uint32_t, kTimerCount> seenStarts_{};
    std::optional<Point> pressedAt_;
};

}  // namespace lumenar::ui
