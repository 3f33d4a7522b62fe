// libFuzzer: each input byte picks one of the events the window could deliver in the current
// state, in the demonstration or in the knowledge check; every invariant is checked after each event.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/events.h"
#include "tests/invariants.h"
#include "tests/quiz_invariants.h"

using namespace lumenar;
using namespace lumenar::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SchemeState s = startedUp();
    for (std::size_t n = 0; n < size; ++n) {
        const std::vector<Event> possible = deliverableEvents(s);
        const Event e = possible[data[n] % possible.size()];
        const SchemeState before = s;
        std::string fault = apply(s, e) ? stateFault(s) : "offered but reached no handler";
        if (fault.empty())
            fault = stepFault(before, s);
        if (!fault.empty()) {
            std::fprintf(stderr, "event %zu (%s): %s\n", n, describe(e).c_str(), fault.c_str());
            std::abort();
        }
    }
    return 0;
}
