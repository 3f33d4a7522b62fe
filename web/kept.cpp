// The page's calls for the check it keeps in the browser's own storage, where no learning platform
// keeps it: the text stored at the last visit handed back to the session at start-up, and the
// session's text of the check now, for the page to store whenever it changes. What the text
// holds, and what comes of it, is the core's (view/round_log.h); the page only stores it.
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "view/round_log.h"
#include "view/session.h"
#include "web/page_session.h"
#include "web/records.h"

namespace lumenar::web {
namespace {

// The session's text of the check, built anew for each call.
std::string keptNow;

template <class F>
void keptRecord(F&& f)
{
    f("text", Built{keptNow});
}

LUMENAR_SCHEMA_RECORD(kept);

// The text the browser's storage held, as UTF-8: the script writes it here. A text the session
// wrote never runs longer.
std::array<char, kKeptTextCapacity> keptIn{};

}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// The text stored (length bytes at kept_in_data; none: nothing stored), taken up by the session
// at start-up after start: writes its update and returns whether it was delivered.
LUMENAR_EXPORT("kept_in_data") char* webKeptInData() { return keptIn.data(); }
LUMENAR_EXPORT("kept_in_capacity") int webKeptInCapacity() { return static_cast<int>(keptIn.size()); }
LUMENAR_EXPORT("resume") int webResume(int length)
{
    if (length < 0 || length > static_cast<int>(keptIn.size()))
        fail("resume: " + std::to_string(length) + " bytes do not fit the kept text's buffer of " +
             std::to_string(keptIn.size()));
    return writeUpdate(session.resume(std::string_view(keptIn.data(), static_cast<std::size_t>(length))));
}
// The check as it stands now, to be stored: a kept record.
LUMENAR_EXPORT("kept_text") int webKeptText()
{
    out.clear();
    keptNow = session.keptText();
    LUMENAR_RECORD(kept);
    return 1;
}
