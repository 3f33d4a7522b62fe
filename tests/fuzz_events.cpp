// libFuzzer: each input byte picks one of the events the window could deliver in the current
// state; every invariant is checked after each event.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/events.h"
#include "tests/invariants.h"

using namespace lumenar;
using namespace lumenar::testing;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    SchemeState s = startedUp();
    for (std::size_t n = 0; n < size; ++n) {
        const std::vector<Event> possible = deliverableEvents(s);
        const Event e = possible[data[n] % possible.size()];
        apply(s, e);
        if (const std::string fault = stateFault(s); !fault.empty()) {
            std::fprintf(stderr, "event %zu (%s): %s\n", n, describe(e).c_str(), fault.c_str());
            std::abort();
        }
    }
    return 0;
}
