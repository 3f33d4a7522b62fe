#pragma once
// The trainer's one window: shows what the core's session describes and hands it every click,
// key and timer tick as an event of the front door. Its members are defined in one file a job,
// named above each group of them below.
#include <array>
#include <optional>
#include <span>
#include <string>

#include <QElapsedTimer>
#include <QPalette>
#include <QRegion>
#include <QTransform>
#include <QWidget>

#include "actions/event.h"
#include "model/controls.h"
#include "model/scheme_state.h"
#include "view/layout_fit.h"
#include "view/presentation.h"
#include "view/session.h"

class QButtonGroup;
class QPrinter;
class QTimer;

namespace lumenar::ui {

class HtmlPanel;
class RoundStore;
class ScaledStyle;

// The option buttons of each step of the route dialogue, as the window's button groups are numbered.
inline constexpr std::array<std::span<const ControlId>, kRouteStepCount> kRouteStepButtons = {
    kRoute1Buttons, kRoute2Buttons, kRoute3Buttons};

class TrainerWindow : public QWidget {
    Q_OBJECT

public:
    // trainer_window.cpp: the window built in order, and the way to the session. With a store, the
    // check it kept is taken up at start-up and every change of it kept there; without one (a
    // picture or a benchmark of the window), nothing is read or written.
    explicit TrainerWindow(RoundStore* store = nullptr, QWidget* parent = nullptr);
    // Hands one event to the session, then shows what it says: the controls, the timers, the
    // areas of the scheme that changed.
    void deliver(Event e);
    // A click on a control's widget: its event, unless the control changed its meaning under the
    // pointer a moment ago.
    void click(ControlId id, int value = 0);


    const SchemeState& state() const { return session_.state(); }
    QWidget* controlWidget(ControlId id) const { return widgets_[static_cast<int>(id)]; }
    // The widget of a control as the class it was built with.
    template <class W>
    W* widget(ControlId id) const
    {
        return static_cast<W*>(controlWidget(id));
    }
    QTimer* flashingTimer(TimerId t) const { return timers_[slot(t)]; }
    QWidget* guidePanel() const;  // window_panels.cpp
    QWidget* sheetPanel() const;
    // window_scale.cpp: the layout's pixels (as at 1352 × 600) where the window shows them at its
    // size, and back.
    const LayoutFit& fit() const { return fit_; }
    QTransform layoutToWindow() const;
    QRect toWindow(const QRectF& layoutPixels) const;
    QRegion toWindow(const QRegion& layoutPixels) const;
    QPointF toLayout(const QPointF& windowPixel) const;
    QRect toLayout(const QRect& windowPixels) const;
    void toggleFullScreen();
    // print_screen.cpp: the round's result sheet on one A4 sheet, as its panel's print button prints it.
    void printSheet(QPrinter& printer) const;
    // The file the print dialog offers for the sheet: the core's name in the documents folder.
    QString sheetFileSuggested() const;

protected:
    // show_controls.cpp
    void paintEvent(QPaintEvent* event) override;
    // window_input.cpp
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool event(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    // window_scale.cpp
    void resizeEvent(QResizeEvent* event) override;

private:
    // A panel of the core's HTML over the window: whether the core has it open, its text (made
    // only as it opens), and the control that had the focus before it.
    struct Panel {
        HtmlPanel* panel = nullptr;
        bool (*open)(const SchemeState&) = nullptr;
        std::string (*html)(const TrainerWindow&) = nullptr;
        bool onScreen = false;
        std::optional<ControlId> from;
    };

    // build_controls.cpp
    QWidget* makeControl(const ControlGeometry& c);
    void buildControls();
    void connectEvents();
    void buildTimers();
    // check_widgets.cpp
    void buildQuizControls();
    // desktop_colours.cpp
    void applyDesktopColours();
    // show_controls.cpp
    void showUpdate(const Update& u);
    void showControls(const SchemeState& before);
    // show_quiz.cpp
    static bool toldAsItChanges(ControlId id);
    void showQuiz(const SchemeState& before);
    void showChoices(ControlId id, const SchemeState& before);
    // window_input.cpp
    std::optional<ControlId> controlOf(const QWidget* w) const;
    std::optional<ControlId> focusedControl() const;
    bool moveSelection(ControlId from, bool forward);
    bool doKey(std::optional<ControlId> on, KeyAction action);
    void confirmVariant(ControlId id);
    void confirmText(ControlId id);
    // window_panels.cpp
    void buildPanels();
    void showPanel(Panel& p);
    void askQuestion();
    void openAspectChoice(SignalIndex signal);
    // window_scale.cpp
    void placeControls();
    // print_screen.cpp
    void printWindowByDialog();
    void printSheetByDialog();

    Session session_;
    RoundStore* store_ = nullptr;
    std::array<QWidget*, kControlIdCount> widgets_{};
    std::array<QButtonGroup*, kRouteStepCount> groups_{};
    std::array<QTimer*, kTimerCount> timers_{};
    bool standardGround_ = false;  // the picture on the standard light ground, the desktop being dark
    QPalette schemePalette_;        // the system colours the picture is painted in
    QElapsedTimer clock_;           // the moments of clicks, for the double-click interval
    LayoutFit fit_;        // the scale and the place of the layout at the window's size
    ScaledStyle* style_ = nullptr;  // the controls' style at that scale
    bool asking_ = false;  // the question open
    Panel guide_;
    Panel sheet_;
};

}  // namespace lumenar::ui
