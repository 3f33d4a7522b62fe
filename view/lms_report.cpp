/*
 * Turns the state of a quiz round into the strings a learning platform takes, and the platform's
 * launch data into settings. Score, status and exit are computed afresh from the state at each
 * call, and they turn on roundDone together, so a final score goes with a final status. An
 * interaction also needs the moments its task was shown and done; TaskMoments::note collects these
 * by comparing the states before and after a change, so it has to see the changes before
 * interactionOf is asked for a latency.
 */
#include "view/lms_report.h"

#include <algorithm>
#include <cmath>

#include "quiz/quiz.h"
#include "quiz/quiz_order.h"

namespace lumenar {

namespace {

// The type of interaction a task of a kind is, as SCORM 1.2 names them.
std::string_view interactionType(QuizKind kind)
{
    switch (kind) {
    case QuizKind::Aspects: return "performance";
    case QuizKind::Route:
    case QuizKind::Meaning: return "choice";
    }
    return "";
}

// A route in ASCII, its steps by the railway's numbers: "1-II-3", a reception "2-I".
std::string routeCode(QuizRoute route)
{
    // Indexed by the track's own value, with an empty name at 0, so a track's value must stay
    // within 0 to 3.
    constexpr std::array<std::string_view, 4> kTracks = {"", "I", "II", "III"};
    std::string code = std::to_string(static_cast<int>(route.start)) + "-" + std::string(kTracks[static_cast<int>(route.track)]);
    // A reception has no departure and ends after the track.
    if (route.departure != Departure::None)
        code += "-" + std::to_string(static_cast<int>(route.departure));
    return code;
}

// A signal and an aspect in ASCII, as the railway drawing's names spell them: "NI-FYY", "1-Y".
std::string signalCode(SignalIndex signal)
{
    // Indexed by slot(signal), so the names must stand in the slots' order; a new signal needs its
    // name at the matching place.
    constexpr std::array<std::string_view, kSignalCount> kNames = {"1", "N", "ND", "NII", "NI", "NIII"};
    return std::string(kNames[slot(signal)]);
}

std::string aspectCodes(const std::array<AspectCode, kSignalCount>& aspects)
{
    std::string codes;
    for (AspectCode a : aspects)
        codes.append(codes.empty() ? "" : ",").append(nameOf(a));
    return codes;
}

// A number of at least `width` digits, zeros in front.
std::string digits(long long n, std::size_t width)
{
    std::string text = std::to_string(n);
    // The comparison comes first because the sizes are unsigned: subtracting a longer text's size
    // would wrap round to a huge count. 5 at width 2 gives "05", while 123 at width 2 stays "123".
    return std::string(text.size() < width ? width - text.size() : 0, '0') + text;
}

std::string_view trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t'))
        s.remove_suffix(1);
    return s;
}

std::optional<int> wholeNumber(std::string_view s)
{
    // Three digits at most keep the sum below within 999, so it cannot overflow. Signs, inner
    // spaces and an empty value give no number; leading zeros are accepted, "012" being 12.
    if (s.empty() || s.size() > 3 || !std::all_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    int n = 0;
    for (char c : s)
        n = n * 10 + (c - '0');
    return n;
}

}  // namespace

int answersOfRound(const QuizState& q)
{
    int answers = 0;
    // Counts over the plan and not over the answers given, so the total stays the same while the
    // round goes on.
    for (QuizItem item : q.plan)
        answers += answersAsked(kindOfItem(item));
    return answers;
}

int scoreOfRound(const QuizState& q)
{
    const int all = answersOfRound(q);
    // Rounds half up in whole numbers by adding half the divisor: 5 right of 8 is (1000 + 8) / 16
    // = 63, for 62.5. A round without answers scores 0 and avoids a division by zero.
    return all == 0 ? 0 : (200 * q.round.answersRight + all) / (2 * all);
}

int tasksDone(const QuizState& q)
{
    return static_cast<int>(std::count_if(q.round.taskMarks.begin(), q.round.taskMarks.end(), [](QuizMark m) { return m != QuizMark::None; }));
}

PlatformAttempt attemptOfMode(std::string_view lessonMode)
{
    lessonMode = trimmed(lessonMode);
    // An empty or unknown mode falls to Counted, so a result is lost only when the platform names
    // one of the other two modes.
    return lessonMode == "browse" ? PlatformAttempt::Browse : lessonMode == "review" ? PlatformAttempt::Review : PlatformAttempt::Counted;
}

std::string_view lessonStatus(const QuizState& q, int masteryScore)
{
    switch (q.attempt) {
    case PlatformAttempt::Browse: return "browsed";
    case PlatformAttempt::Review: return "";
    case PlatformAttempt::None:
    // A round with no platform attempt is rated like one that counts.
    case PlatformAttempt::Counted: break;
    }
    if (!roundDone(q))
        return "incomplete";
    // A mastery score of 0 is taken as given, so any finished round passes; only a negative one
    // falls back to the default.
    return scoreOfRound(q) >= (masteryScore < 0 ? kDefaultMasteryScore : masteryScore) ? "passed" : "failed";
}

std::string reportedScore(const QuizState& q) { return roundDone(q) ? std::to_string(scoreOfRound(q)) : std::string(); }

std::string_view exitOf(const QuizState& q) { return roundDone(q) ? "" : "suspend"; }

void TaskMoments::note(const QuizState& before, const QuizState& after, const std::function<std::int64_t()>& now)
{
    if (!after.active)
        return;
    // A round that was not blank and now is has been started anew. The task number may be the same
    // before and after, 0 for instance, so comparing tasks alone would leave the first task with
    // the old round's moment.
    const bool roundAnew = after.round == QuizRound{} && before.round != QuizRound{};
    if (!before.active || after.task != before.task || roundAnew)
        shown[after.task] = now();
    // Looks at each task, not just the current one, since one change of state may mark several.
    // Only the step from None to a mark counts, so a later change of mark leaves the moment as it
    // was.
    for (int task = 0; task < kQuizTaskCount; ++task)
        if (before.round.taskMarks[task] == QuizMark::None && after.round.taskMarks[task] != QuizMark::None)
            done[task] = now();
}

std::optional<Interaction> interactionOf(const QuizState& q, int task, const TaskMoments& moments)
{
    // The range is checked before the mark is read, as the task indexes the array.
    if (task < 0 || task >= roundLength(q) || q.round.taskMarks[task] == QuizMark::None)
        return std::nullopt;
    const TaskRecord& r = q.round.records[task];
    const QuizKind kind = r.kind;
    Interaction i;
    // Tasks count from 0 in the state and from 1 in the id. A meaning task has no route to name,
    // so its signal and the aspect shown stand there: task 2 may give "task03_NI-FYY".
    i.id = "task" + digits(task + 1, 2) + "_" +
           (kind == QuizKind::Meaning ? signalCode(r.signal) + "-" + std::string(nameOf(r.shown)) : routeCode(r.route));
    i.type = interactionType(kind);
    switch (kind) {
    case QuizKind::Aspects:
        i.response = aspectCodes(r.chosen);
        i.pattern = aspectCodes(r.right);
        break;
    case QuizKind::Route:
        // An answer without a departure is written as a reception. The pattern comes from
        // namedRoutes, the route the check gave as right, while the id above is built from the
        // record's own route.
        i.response = routeCode({r.answer.start, r.answer.track, r.answer.departure.value_or(Departure::None)});
        i.pattern = routeCode(q.round.namedRoutes[task]);
        break;
    case QuizKind::Meaning:
        // The meaning picked by the aspect it belongs to.
        i.response = std::string(nameOf(r.meaning));
        i.pattern = std::string(nameOf(r.shown));
        break;
    }
    i.result = q.round.taskMarks[task] == QuizMark::Right ? "correct" : "wrong";
    // If the clock was set back between the two moments the difference is negative, and the
    // latency is then reported as zero.
    i.latency = timespanOf(static_cast<double>(std::max<std::int64_t>(0, moments.done[task] - moments.shown[task])));
    return i;
}

std::string timespanOf(double seconds)
{
    // Rounding once to hundredths, before splitting, carries properly: 59.999 seconds become 6000
    // hundredths and so "0000:01:00.00", not a seconds field of 60. The upper limit is
    // 9999:59:59.99, which keeps the hours to four digits.
    const long long hundredths = std::llround(std::clamp(seconds, 0.0, 9999 * 3600.0 + 3599.99) * 100);
    return digits(hundredths / 360000, 4) + ":" + digits(hundredths / 6000 % 60, 2) + ":" + digits(hundredths / 100 % 60, 2) + "." +
           digits(hundredths % 100, 2);
}

LaunchSettings launchSettingsOf(std::string_view launchData)
{
    LaunchSettings settings;
    std::size_t from = 0;
    // Setting from one past the size ends the loop. The empty piece between "\r" and "\n" has no
    // "=" and is skipped. When a key comes twice the later valid value wins, and an invalid one
    // leaves the earlier value standing.
    while (from <= launchData.size()) {
        const std::size_t at = launchData.find_first_of(";&\r\n", from);
        const std::string_view pair = launchData.substr(from, at == std::string_view::npos ? std::string_view::npos : at - from);
        from = at == std::string_view::npos ? launchData.size() + 1 : at + 1;
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos)
            continue;
        const std::string_view key = trimmed(pair.substr(0, equals)), value = trimmed(pair.substr(equals + 1));
        if (key == "mode") {
            if (value == "exam" || value == "practice")
                settings.exam = value == "exam";
        } else if (key == "length") {
            const std::optional<int> n = wholeNumber(value);
            if (n && std::find(kQuizLengths.begin(), kQuizLengths.end(), *n) != kQuizLengths.end())
                settings.length = *n;
        } else if (key == "kinds") {
            constexpr std::array<std::string_view, kQuizKindCount> kKindNames = {"aspects", "route", "meaning"};
            std::uint8_t kinds = 0;
            bool known = true;
            // One unknown name voids the whole list: "route, aspects" sets two bits, but
            // "aspects,other" leaves kinds unset. An empty name counts as unknown too, so a
            // trailing comma, as in "aspects,", has the same effect.
            for (std::size_t start = 0; start <= value.size();) {
                const std::size_t comma = value.find(',', start);
                const std::string_view name = trimmed(value.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
                const auto named = std::find(kKindNames.begin(), kKindNames.end(), name);
                known = known && named != kKindNames.end();
                // The name's position is cast to QuizKind, so kKindNames must keep the order of
                // that enum.
                if (named != kKindNames.end())
                    kinds = static_cast<std::uint8_t>(kinds | kindBit(static_cast<QuizKind>(named - kKindNames.begin())));
                start = comma == std::string_view::npos ? value.size() + 1 : comma + 1;
            }
            if (known && kinds != 0)
                settings.kinds = kinds;
        } else if (key == "variant") {
            const std::optional<int> n = wholeNumber(value);
            if (n && *n >= kFirstVariant && *n <= kLastVariant)
                settings.variant = *n;
        }
    }
    return settings;
}

}  // namespace lumenar
