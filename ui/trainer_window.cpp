// The window. How a click reaches the pixels: a widget's click, a key or a timer's timeout becomes
// one Event (the control's row of kControlEvents, a tick of its timer, a press and a release on the
// scheme); the session delivers it or not and returns an Update; showUpdate() brings every widget up to
// the state as the view describes it, starts and stops the timers the Update names, and repaints
// exactly the areas of the scheme whose primitives changed.
#include "ui/trainer_window.h"

#include <QApplication>
#include <QDateTime>

#include "ui/look.h"
#include "ui/round_store.h"
#include "ui/scaled_style.h"
#include "ui/window_accessible.h"
#include "ui/window_icon.h"
#include "view/control_state.h"
#include "view/focus.h"

namespace lumenar::ui {

TrainerWindow::TrainerWindow(RoundStore* store, QWidget* parent) : QWidget(parent)
{
    installWindowAccessibility();
    // The railway drawing's name for the window.
    setObjectName(toQString(controlName(ControlId::Scheme)));
    setWindowTitle(toQString(kWindowTitle));
    setWindowIcon(windowIcon100x61());
    // The layout's own size; any other scales it (window_scale.cpp).
    resize(qRound(toPx(kClientWidth)), qRound(toPx(kClientHeight)));
    setMinimumSize(width() / 4, height() / 4);
    setAutoFillBackground(true);
    style_ = new ScaledStyle;
    style_->setParent(this);
    setStyle(style_);

    buildControls();
    applyDesktopColours();
    // The application hears of new desktop colours, and every key and wheel turn on a control
    // passes the window first (window_input.cpp).
    QCoreApplication::instance()->installEventFilter(this);
    buildTimers();
    buildPanels();
    clock_.start();
    // The wall clock, for the round's moments on its result sheet: read only when the round notes one.
    session_.setClock([] {
        const QDateTime now = QDateTime::currentDateTime();
        return now.toSecsSinceEpoch() + now.offsetFromUtc();
    });
    showUpdate(session_.start());
    if (store) {
        // Read before anything is kept: the start itself must not write over what is to be taken
        // up. What the check stands at once taken up (anew, where the text could not be) is kept.
        const std::string kept = store->read();
        store_ = store;
        showUpdate(session_.resume(kept));
    }
    if (const std::optional<ControlId> first = firstFocus(state()))
        controlWidget(*first)->setFocus(Qt::OtherFocusReason);
}

void TrainerWindow::deliver(Event e)
{
    showUpdate(session_.deliver(e));
}

void TrainerWindow::click(ControlId id, int value)
{
    showUpdate(session_.click(id, value, double(clock_.elapsed()), QApplication::doubleClickInterval()));
}

}  // namespace lumenar::ui
