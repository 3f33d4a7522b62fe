#pragma once
// What a face does with its periodic timers after an event. The model says which timers are
// switched on and counts each switching on from off; a face runs one periodic timer per switch.
#include <cstdint>

#include "model/scheme_state.h"

namespace lumenar {

// The period of every flashing timer: a lamp flashes once a second.
inline constexpr int kFlashPeriodMs = 1000;

enum class TimerCommand : std::uint8_t { Keep, Start, Stop };

// `running`: whether the face's timer runs now; `seenStarts`: the switch's start count when the
// face last looked. A timer switched on anew counts its period from now, even when one handler
// switched it off and on again while the face's timer kept running.
constexpr TimerCommand timerCommand(bool running, std::uint32_t seenStarts, const TimerSwitch& now)
{
    if (now.on && (!running || now.startCount != seenStarts))
        return TimerCommand::Start;
    if (!now.on && running)
        return TimerCommand::Stop;
    return TimerCommand::Keep;
}

}  // namespace lumenar
