#pragma once
// The trainer's one window: shows what the core's session describes and hands it every click,
// key and timer tick as an event of the front door.
#include <array>
#include <optional>

#include <QElapsedTimer>
#include <QPalette>
#include <QWidget>

#include "actions/event.h"
#include "model/controls.h"
#include "model/scheme_state.h"
#include "ui/paint_memo.h"
#include "view/session.h"

class QAbstractButton;
class QButtonGroup;
class QTimer;

class QPrinter;

namespace lumenar::ui {
class HtmlPanel;
}

namespace lumenar::ui {

class Scheme : public QWidget {
    Q_OBJECT

public:
    explicit Scheme(QWidget* parent = nullptr);

    const SchemeState& state() const { return session_.state(); }
    QWidget* controlWidget(ControlId id) const { return widgets_[static_cast<int>(id)]; }
    // The widget of a control as the class it was built with.
    template <class W>
    W* widget(ControlId id) const
    {
        return static_cast<W*>(controlWidget(id));
    }
    QTimer* flashingTimer(TimerId t) const { return timers_[slot(t)]; }
    QWidget* guidePanel() const;
    QWidget* sheetPanel() const;
    // The round's result sheet on one A4 sheet, as its panel's print button prints it.
    void printSheet(QPrinter& printer) const;
    // Hands one event to the session, then shows what it says: the controls, the timers, the
    // areas of the scheme that changed.
    void deliver(Event e);
    // A click on a control's widget: its event, unless the control changed its meaning under the
    // pointer a moment ago.
    void click(ControlId id, int value = 0);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QWidget* makeControl(const ControlGeometry& c);
    void buildControls();
    void connectEvents();
    void buildQuizControls();
    void showControls(const SchemeState& before);
    void showQuiz(const SchemeState& before);
    void showMeanings(const SchemeState& before);
    void openAspectChoice(SignalIndex signal);
    void buildTimers();
    void applyDesktopColours();
    void showUpdate(const Update& u);
    std::optional<ControlId> controlOf(const QWidget* w) const;
    bool moveSelection(ControlId from, bool forward);
    void askQuestion();
    void confirmVariant();
    void confirmText(ControlId id);
    void buildPanels();
    // A panel of the core's HTML over the window: whether the core has it open, its text (made
    // only as it opens), and the control that had the focus before it.
    struct Panel {
        HtmlPanel* panel = nullptr;
        bool (*open)(const SchemeState&) = nullptr;
        std::string (*html)(const Scheme&) = nullptr;
        bool onScreen = false;
        std::optional<ControlId> from;
    };
    void showPanel(Panel& p);

    Session session_;
    std::array<QWidget*, kControlIdCount> widgets_{};
    std::array<QButtonGroup*, kRouteStepCount> groups_{};
    std::array<QTimer*, kTimerCount> timers_{};
    bool standardGround_ = false;  // the picture on the standard light ground, the desktop being dark
    QPalette schemePalette_;        // the system colours the picture is painted in
    bool paintedWhole_ = false;     // whether the scheme has been painted whole before
    PaintMemo memo_;                // the scheme's last paint (ui/paint_memo.h)
    Picture memoPicture_;           // the picture it painted
    bool memoStandardGround_ = false;      // and whether on the standard ground
    std::vector<QRect> memoReach_;         // the pixels it can change
    std::uint64_t memoPictureNumber_ = 0;  // one more for each new picture or ground
    QElapsedTimer clock_;  // the moments of clicks, for the double-click interval
    bool asking_ = false;
    Panel guide_;
    Panel sheet_;
};

}  // namespace lumenar::ui
