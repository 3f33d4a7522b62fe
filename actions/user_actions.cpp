#include "actions/user_actions.h"

#include "model/display_options.h"
#include "model/hit_test.h"
#include "model/signals.h"
#include "quiz/quiz_actions.h"
#include "routes/dialogue.h"
#include "texts/explanations.h"

namespace lumenar {

namespace {
template <std::size_t N>
bool inGroup(int index)
{
    return index >= 0 && index < static_cast<int>(N);
}

// The tick handler of each timer, by slot(TimerId): Timer1_Timer first.
constexpr std::array<void (*)(SchemeState&), kTimerCount> kTickHandlers = {
    Timer1_Timer, Timer2_Timer, Timer3_Timer, Timer4_Timer, Timer5_Timer, Timer6_Timer, Timer7_Timer,
};
}  // namespace

bool route1Clickable(const SchemeState& s, int index)
{
    return inGroup<3>(index) && s.Route1[index].enabled;
}

bool route2Clickable(const SchemeState& s, int index)
{
    return inGroup<3>(index) && s.routeBEnabled && s.Route2[index].enabled;
}

bool route3Clickable(const SchemeState& s, int index)
{
    return inGroup<4>(index) && s.routeCEnabled && s.Route3[index].enabled;
}

bool clickRoute1(SchemeState& s, int index)
{
    if (s.quiz.active)
        return clickQuizRoute(s, RouteStep::Start, index);
    if (!route1Clickable(s, index))
        return false;
    selectOption(s.Route1, index);
    Route1_Click(s, index);
    return true;
}

bool clickRoute2(SchemeState& s, int index)
{
    if (s.quiz.active)
        return clickQuizRoute(s, RouteStep::Track, index);
    if (!route2Clickable(s, index))
        return false;
    selectOption(s.Route2, index);
    Route2_Click(s, index);
    return true;
}

bool clickRoute3(SchemeState& s, int index)
{
    if (s.quiz.active)
        return clickQuizRoute(s, RouteStep::Departure, index);
    if (!route3Clickable(s, index))
        return false;
    selectOption(s.Route3, index);
    Route3_Click(s, index);
    return true;
}

bool clickOption(SchemeState& s, DisplayOption option)
{
    bool& box = s.optionChecked[static_cast<int>(option)];
    box = !box;
    switch (option) {
    case DisplayOption::Option0: Option0_Click(s); break;
    case DisplayOption::Option1: Option1_Click(s); break;
    case DisplayOption::Option2: Option2_Click(s); break;
    case DisplayOption::Option3: Option3_Click(s); break;
    }
    return true;
}

bool clickSignal(SchemeState& s, int index)
{
    if (s.quiz.active || index < 0 || index >= kSignalCount || !s.signalVisible[index] || !s.signalEnabled[index])
        return false;
    Signal_Click(s, index);
    return true;
}

bool clickState(SchemeState& s, int index)
{
    if (s.quiz.active || index < 0 || index >= kSignalCount || !s.stateEnabled[index])
        return false;
    State_Click(s, index);
    return true;
}

bool clickCommand1(SchemeState& s)
{
    if (s.quiz.active || !s.command1Enabled)
        return false;
    Command1_Click(s);
    return true;
}

bool clickScheme(SchemeState& s, Point p)
{
    const std::optional<SchemeHit> hit = hitTest(s, p);
    if (!hit)
        return false;
    return hit->target == SchemeTarget::Designation ? clickSignal(s, slot(hit->signal))
                                                    : clickState(s, slot(hit->signal));
}

bool tickTimer(SchemeState& s, TimerId t)
{
    if (!s.timer(t).on)
        return false;
    kTickHandlers[slot(t)](s);
    return true;
}

}  // namespace lumenar
