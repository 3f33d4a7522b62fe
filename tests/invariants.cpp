#include "tests/invariants.h"

#include "model/aspects.h"

namespace lumenar::testing {

namespace {

std::string name(SignalIndex signal)
{
    static constexpr const char* kNames[] = {"1", "Н", "НД", "НII", "НI", "НIII"};
    return kNames[slot(signal)];
}

std::string checkSignal(const SchemeState& s, SignalIndex signal, bool flashingMayBeDark)
{
    const AspectCode code = s.aspect(signal);
    const AspectRule* rule = findAspect(signal, code);
    const bool unset = code == AspectCode::Unset;
    if (!rule && !unset)
        return name(signal) + " holds code " + std::string(nameOf(code)) + " it cannot show";
    for (int i = 0; i < lampCountOf(signal); ++i) {
        const LampId lamp = lampOf(signal, i);
        const LampColour colour = s.lamp(lamp);
        const bool named = rule && rule->lamps.contains(lamp);
        const bool isFlashing = rule && rule->timer && flashingTimer(*rule->timer).lamp == lamp;
        const bool ok = named ? (colour == ownColour(lamp) || (flashingMayBeDark && isFlashing && colour == LampColour::Unlit))
                              : colour == LampColour::Unlit;
        if (!ok)
            return name(signal) + " lamp " + std::to_string(i) + " wrong for " + std::string(nameOf(code));
    }
    for (TimerId t : kDarkenRules[slot(signal)].timers) {
        const bool shouldRun = rule && rule->timer == t;
        if (s.timer(t).on != shouldRun)
            return name(signal) + " Timer" + std::to_string(static_cast<int>(t)) + (shouldRun ? " stopped" : " running") +
                   " for " + std::string(nameOf(code));
    }
    return {};
}

}  // namespace

std::string signalFault(const SchemeState& s)
{
    for (SignalIndex signal : kSignals)
        if (std::string fault = checkSignal(s, signal, true); !fault.empty())
            return fault;
    return {};
}

std::string freshAspectFault(const SchemeState& s)
{
    for (SignalIndex signal : kSignals)
        if (std::string fault = checkSignal(s, signal, false); !fault.empty())
            return fault;
    return {};
}

}  // namespace lumenar::testing
