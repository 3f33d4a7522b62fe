// The page's calls for the check it keeps in the browser's own storage, where no learning platform
// keeps it: the text stored at the last visit handed back to the session at start-up, and the
// session's text of the check now, for the page to store whenever it changes. What the text
// holds, and what comes of it, is the core's (view/round_log.h); the page only stores it.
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

}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// The text stored (length bytes in the input; none: nothing stored), taken up by the session at
// start-up after start: writes its update and returns whether it was delivered. A text the session
// wrote never runs longer than the input.
LUMENAR_EXPORT("resume") int webResume(int length) { return writeUpdate(session.resume(inputTexts("resume", {length})[0])); }
// The check as it stands now, to be stored: a kept record.
LUMENAR_EXPORT("kept_text") int webKeptText()
{
    out.clear();
    keptNow = session.keptText();
    LUMENAR_RECORD(kept);
    return 1;
}
