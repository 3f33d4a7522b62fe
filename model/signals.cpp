/*
 * Keeps a signal's lamps, flashing timer and stored aspect code in step, all inside the
 * SchemeState passed in. A change of aspect runs through darken, which clears timers and lamps,
 * then lightAspect, which looks up the rule and applies it. Later ticks toggle the flashing lamp
 * through timerTick. The DarkenLight and Timer functions only bind one signal or timer to these
 * shared routines.
 */
#include "model/signals.h"

namespace lumenar {

void switchOn(SchemeState& s, TimerId t)
{
    TimerSwitch& timer = s.timer(t);
    // A timer already on keeps its count, so its period is not restarted: off, on, on raises
    // startCount by one.
    if (!timer.on) {
        timer.on = true;
        ++timer.startCount;
    }
}

void switchOff(SchemeState& s, TimerId t) { s.timer(t).on = false; }

void darken(SchemeState& s, SignalIndex signal)
{
    for (TimerId t : kDarkenRules[slot(signal)].timers)
        switchOff(s, t);
    for (int i = 0; i < lampCountOf(signal); ++i)
        s.lamp(lampOf(signal, i)) = LampColour::Unlit;
}

void DarkenLight0(SchemeState& s) { darken(s, SignalIndex::Pre1); }
void DarkenLight1(SchemeState& s) { darken(s, SignalIndex::N); }
void DarkenLight2(SchemeState& s) { darken(s, SignalIndex::ND); }
void DarkenLight3(SchemeState& s) { darken(s, SignalIndex::NII); }
void DarkenLight4(SchemeState& s) { darken(s, SignalIndex::NI); }
void DarkenLight5(SchemeState& s) { darken(s, SignalIndex::NIII); }

void lightAspect(SchemeState& s, SignalIndex signal, AspectCode code)
{
    const AspectRule* rule = findAspect(signal, code);
    if (rule == nullptr)
        return;  // the route tables never ask a signal for an aspect it cannot show
    for (LampId lamp : rule->lamps)
        s.lamp(lamp) = ownColour(lamp);
    if (rule->timer)
        switchOn(s, *rule->timer);
    s.aspect(signal) = code;
}

void showAspect(SchemeState& s, SignalIndex signal, AspectCode code)
{
    // Darkening comes first, or it would put out the new lamps and stop their timer. Showing the
    // same flashing aspect again therefore raises startCount, and a code without a rule leaves the
    // signal dark with its old code stored.
    darken(s, signal);
    lightAspect(s, signal, code);
}

void takeAspectKeepingLamps(SchemeState& s, SignalIndex signal, AspectCode code)
{
    const AspectRule* rule = findAspect(signal, code);
    if (rule == nullptr)
        return;
    if (rule->timer)
        switchOn(s, *rule->timer);
    s.aspect(signal) = code;
}

namespace {
// clang-format off
constexpr std::array<AspectCode, kSignalCount> kRestAspects = {
    AspectCode::Y,   // 1: the pre-entrance signal is never red
    AspectCode::R,   // Н
    AspectCode::R,   // НД
    AspectCode::R,   // НII
    AspectCode::R,   // НI
    AspectCode::R,   // НIII
};
// clang-format on
}  // namespace

void SetDefaultAspects(SchemeState& s)
{
    DarkenLight0(s);
    DarkenLight1(s);
    DarkenLight2(s);
    DarkenLight3(s);
    DarkenLight4(s);
    DarkenLight5(s);
    for (SignalIndex signal : kSignals)
        lightAspect(s, signal, kRestAspects[slot(signal)]);
}

void timerTick(SchemeState& s, TimerId t)
{
    // The on flag is not read here, so callers must tick only running timers: a tick after darken
    // would light the lamp again.
    const FlashingTimer& flashing = flashingTimer(t);
    LampColour& lamp = s.lamp(flashing.lamp);
    lamp = lamp == flashing.lit ? LampColour::Unlit : flashing.lit;
}

void Timer1_Timer(SchemeState& s) { timerTick(s, TimerId::Timer1); }
void Timer2_Timer(SchemeState& s) { timerTick(s, TimerId::Timer2); }
void Timer3_Timer(SchemeState& s) { timerTick(s, TimerId::Timer3); }
void Timer4_Timer(SchemeState& s) { timerTick(s, TimerId::Timer4); }
void Timer5_Timer(SchemeState& s) { timerTick(s, TimerId::Timer5); }
void Timer6_Timer(SchemeState& s) { timerTick(s, TimerId::Timer6); }
void Timer7_Timer(SchemeState& s) { timerTick(s, TimerId::Timer7); }

}  // namespace lumenar
