// libFuzzer: each input byte picks one of the events the window could deliver in the current
// state, in the demonstration or in the knowledge check (the bytes after a name's or a group's
// event are its text); every invariant is checked after each event.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "quiz/student.h"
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
        bool delivered = false;
        bool refusedText = false;  // a name an exam's result cannot lose
        if (e.kind == EventKind::QuizStudent) {
            // The text typed into the name or the group: the bytes that follow, up to 16 of them.
            const std::size_t length = std::min<std::size_t>(16, size - n - 1);
            const std::string_view text(reinterpret_cast<const char*>(data + n + 1), length);
            refusedText = !studentAccepted(s, e.a, text);
            delivered = deliverText(s, e, text);
            n += length;
        } else {
            delivered = apply(s, e);
        }
        std::string fault = delivered == refusedText ? (delivered ? "a text refused was taken" : "offered but reached no handler")
                                                     : delivered ? stateFault(s) : std::string();
        if (!delivered && fault.empty() && !(s == before))
            fault = "a text refused changed the state";
        if (fault.empty())
            fault = stepFault(before, s);
        if (!fault.empty()) {
            std::fprintf(stderr, "event %zu (%s): %s\n", n, describe(e).c_str(), fault.c_str());
            std::abort();
        }
    }
    return 0;
}
