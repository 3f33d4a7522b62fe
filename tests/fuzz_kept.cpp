// libFuzzer: what is kept of the check reads back to the same check, whatever it saw. The input
// opens with a launch (as the page's own store hands it, or as a learning platform does: a
// student's name, the teacher's launch data and a kept text, all from the input's bytes, read by
// the same code the page runs); each byte after picks one of the events the faces could deliver
// (the bytes after a name's or a group's event are its text). After every event the kept text is
// taken up in a fresh trainer, which must stand in the same round, at the same moments, and keep
// the same text.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "tests/events.h"
#include "view/round_log.h"
#include "view/session.h"

using namespace lumenar;
using namespace lumenar::testing;

namespace {

struct Input {
    const std::uint8_t* data;
    std::size_t size;
    std::size_t at = 0;
    bool done() const { return at >= size; }
    std::uint8_t byte() { return done() ? 0 : data[at++]; }
    // A text of the input: its length in one byte, then its bytes.
    std::string_view text()
    {
        const std::size_t n = std::min<std::size_t>(byte(), size - at);
        const std::string_view t(reinterpret_cast<const char*>(data + at), n);
        at += n;
        return t;
    }
};

// How a trainer was launched, to launch a fresh one the same way.
struct Launch {
    bool platform = false;
    std::string student, launchData;
};

void launch(Session& s, const Launch& how, std::string_view kept)
{
    s.start();
    if (how.platform)
        s.launchFromPlatform(how.student, how.launchData, kept);
    else
        s.resume(kept);
}

[[noreturn]] void fail(std::size_t event, const std::string& what, const std::string& kept)
{
    std::fprintf(stderr, "after event %zu: %s\nkept: %s\n", event, what.c_str(), kept.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    Input in{data, size};
    Launch how;
    how.platform = in.byte() % 2 == 1;
    if (how.platform) {
        how.student = std::string(in.text());
        how.launchData = std::string(in.text());
    }
    const std::string first(in.text());
    std::int64_t clock = 1798884000;
    Session s;
    s.setClock([&clock] { return clock; });
    launch(s, how, first);
    for (std::size_t n = 0; !in.done(); ++n) {
        const std::vector<Event> possible = deliverableEvents(s.state());
        const Event e = possible[in.byte() % possible.size()];
        clock += 7;
        if (e.kind == EventKind::QuizStudent)
            s.enter(e.a == 0 ? ControlId::QuizStudent : ControlId::QuizGroup, in.text());
        else
            s.deliver(e);
        const std::string kept = s.keptText();
        if (!parseRoundText(kept))
            fail(n, "the kept text does not read back", kept);
        Session again;
        again.setClock([] { return std::int64_t{42}; });
        launch(again, how, kept);
        if (!sameRound(again.state().quiz, s.state().quiz))
            fail(n, "taken up, it stands in another round", kept);
        if (!(again.roundTimes() == s.roundTimes()))
            fail(n, "taken up, the round's moments differ", kept);
        if (again.keptText() != kept)
            fail(n, "taken up, it keeps another text: " + again.keptText(), kept);
    }
    return 0;
}
