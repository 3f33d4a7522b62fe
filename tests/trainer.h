#pragma once
// A trainer started as the window starts it, driven by user actions, with every invariant of the
// state checked after every step.
#include <gtest/gtest.h>

#include "actions/user_actions.h"
#include "model/signals.h"
#include "routes/dialogue.h"
#include "tests/events.h"
#include "tests/invariants.h"
#include "tests/vocabulary.h"

namespace lumenar::testing {

class Trainer {
public:
    Trainer() : s(startedUp()) { check("start-up"); }

    Trainer& start(int i) { return act(clickRoute1(s, i), "start"); }
    Trainer& receive(int i) { return act(clickRoute2(s, i), "reception"); }
    Trainer& depart(int i) { return act(clickRoute3(s, i), "departure"); }
    Trainer& option(DisplayOption o) { return act(clickOption(s, o), "option"); }
    Trainer& tick(TimerId t) { return act(tickTimer(s, t), "tick"); }
    Trainer& lamps(int i) { return act(clickState(s, i), "lamps"); }
    Trainer& designation(int i) { return act(clickSignal(s, i), "designation"); }

    // start 1 or 2, track I..III as 1..3, departure 0..3: the route a student sets in three clicks
    Trainer& route(int startIndex, int track, int departure = 0)
    {
        start(startIndex).receive(track - 1);
        return departure ? depart(departure) : *this;
    }

    SchemeState s;

private:
    Trainer& act(bool delivered, const char* what)
    {
        EXPECT_TRUE(delivered) << what << " was not delivered";
        check(what);
        return *this;
    }
    void check(const char* what) const
    {
        const std::string fault = stateFault(s);
        EXPECT_EQ(fault, "") << "after " << what;
    }
};

}  // namespace lumenar::testing
