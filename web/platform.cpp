// The page's calls under a learning platform (SCORM 1.2, lms.js): the launch with what the
// platform hands over, and the report the page hands it after each event, as the core words them
// (view/lms_report.h).
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/quiz_state.h"
#include "model/scheme_state.h"
#include "view/lms_report.h"
#include "view/session.h"
#include "web/page_session.h"
#include "web/records.h"

namespace lumenar::web {
namespace {

// What the page hands a learning platform after an event: the round's tasks done so far, whether
// it is over, whether this attempt stores anything, the score ("" until the round is over), the
// status, the exit, the round kept for a new launch, the time of this launch, the line that tells
// the student when the platform refuses (around its code), and how many interaction records follow.
std::string platformRoundText;
std::string platformSessionTime;
std::string platformScore;

template <class F>
void lmsReportRecord(F&& f, const SchemeState& s, int masteryScore, int interactions)
{
    const QuizState& q = s.quiz;
    f("tasksDone", tasksDone(q));
    f("over", q.active && roundDone(q));
    f("stores", q.attempt == PlatformAttempt::Counted);
    f("min", 0);
    f("max", 100);
    f("raw", Built{platformScore});
    f("status", Constant{lessonStatus(q, masteryScore)});
    f("exit", Constant{exitOf(q)});
    f("suspend", Built{platformRoundText});
    f("sessionTime", Built{platformSessionTime});
    f("failureBefore", Constant{kPlatformFailureBefore});
    f("failureAfter", Constant{kPlatformFailureAfter});
    f("interactions", interactions);
}

// One task done, as the platform's cmi.interactions.n takes it.
template <class F>
void lmsInteractionRecord(F&& f, const Interaction& i)
{
    f("id", Built{i.id});
    f("type", Constant{i.type});
    f("response", Built{i.response});
    f("pattern", Built{i.pattern});
    f("result", Constant{i.result});
    f("latency", Built{i.latency});
}

LUMENAR_SCHEMA_RECORD(lmsReport, session.state(), -1, 0);
LUMENAR_SCHEMA_RECORD(lmsInteraction, Interaction{});

}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// Under a learning platform: the name, the launch data, the round kept and the lesson mode, as
// the platform hands them (lengths in bytes, one after another in the input), delivered as the
// session's launch; writes its update and returns whether it was delivered.
LUMENAR_EXPORT("lms_launch") int webPlatformLaunch(int nameLength, int launchLength, int roundLength, int modeLength)
{
    const std::vector<std::string_view> in = inputTexts("lms_launch", {nameLength, launchLength, roundLength, modeLength});
    return writeUpdate(session.launchFromPlatform(in[0], in[1], in[2], attemptOfMode(in[3])));
}
// The report for the platform now (an lmsReport record), with the mastery score it gave (negative:
// none) and the seconds since the page's launch, then an lmsInteraction record for each task done
// from the task `from` on. Returns the count of interactions.
LUMENAR_EXPORT("lms_report") int webPlatformReport(int masteryScore, double sessionSeconds, int from)
{
    out.clear();
    const SchemeState& s = session.state();
    static std::vector<Interaction> interactions;
    interactions.clear();
    for (int task = std::max(from, 0); task < tasksDone(s.quiz); ++task)
        if (const std::optional<Interaction> i = interactionOf(s.quiz, task, session.taskMoments()))
            interactions.push_back(*i);
    platformRoundText = session.keptText();
    platformSessionTime = timespanOf(sessionSeconds);
    platformScore = reportedScore(s.quiz);
    const int count = static_cast<int>(interactions.size());
    LUMENAR_RECORD(lmsReport, s, masteryScore, count);
    for (const Interaction& i : interactions)
        LUMENAR_RECORD(lmsInteraction, i);
    return count;
}
