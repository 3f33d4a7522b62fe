#pragma once
// What the knowledge check reports to a learning platform (SCORM 1.2: Moodle and others), decided
// once for the page: the score, the lesson's status, one interaction for each task done, the
// timespans as the platform writes them, and what the teacher's launch data asks for. The page
// only hands these to the platform's API.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "model/scheme_state.h"

namespace lumenar {

// The score that passes where the platform gives no mastery score; the package's manifest gives
// the platform the same (web/make_scorm.py reads it here), so that the page and the platform agree.
inline constexpr int kDefaultMasteryScore = 80;
// The line the page shows once when the platform refuses what it is given, around the code of the
// platform's error: the student is told in Russian and the teacher can look the code up.
inline constexpr std::string_view kPlatformFailureBefore = "Результат не передан в систему обучения (код ";
inline constexpr std::string_view kPlatformFailureAfter = "). Тур продолжается; сообщите преподавателю.";

// The single answers a whole round asks for, all its tasks together, whatever is answered so far.
int answersOfRound(const QuizState& q);
// The score from 0 to 100: round(100 × answers right ÷ the answers of the whole round), so that a
// round half done has half the score at most.
int scoreOfRound(const QuizState& q);
// The tasks of the round done so far (checked in practice, answered in an exam).
int tasksDone(const QuizState& q);
// The attempt a platform's lesson mode (cmi.core.lesson_mode) launches: "browse" a preview,
// "review" a look at an attempt finished, anything else an attempt that counts.
PlatformAttempt attemptOfMode(std::string_view lessonMode);
// An attempt that counts is "incomplete" from its launch while its round goes on, then "passed"
// or "failed" against the mastery score (a negative one is none given: kDefaultMasteryScore); a
// preview is "browsed"; a look at a finished attempt tells the platform nothing ("").
std::string_view lessonStatus(const QuizState& q, int masteryScore);
// The score as the platform is given it: only once the round is over, "" before. A platform may
// decide the status from any score it holds (Moodle's "mastery score overrides status", on by
// default, turns a partial score into "failed" as the session closes, and a failed attempt is
// finished); with no score before the end, nothing can close an attempt mid-round, and the
// gradebook never shows a round half done as its grade.
std::string reportedScore(const QuizState& q);
// cmi.core.exit with every commit of an attempt that counts: "suspend" while its round goes on,
// so that however the page is closed or reloaded the next launch resumes it (a platform may build
// the next launch before the page's last words arrive); "" once the round is over.
std::string_view exitOf(const QuizState& q);

// The moments, by the face's clock in seconds, each task of the round was shown and done.
struct TaskMoments {
    std::array<std::int64_t, kQuizTaskCount> shown{};
    std::array<std::int64_t, kQuizTaskCount> done{};
    // The clock is read only when a moment is noted.
    void note(const QuizState& before, const QuizState& after, const std::function<std::int64_t()>& now);
};

// One task done, as SCORM 1.2's cmi.interactions.n has it, all in ASCII: the id names the task's
// number and route ("task05_1-II-3"); a which-route task is a "choice" answered by a route
// ("1-II-3", "2-I" for a reception), a which-aspects task a "performance" answered by the six
// aspects in the order of SignalIndex ("FY,YY,R,R,R,R").
struct Interaction {
    std::string id;
    std::string_view type;
    std::string response;
    std::string pattern;  // the right answer, as the check named it
    std::string_view result;  // "correct" or "wrong"
    std::string latency;
};
std::optional<Interaction> interactionOf(const QuizState& q, int task, const TaskMoments& moments);

// A timespan as SCORM 1.2 writes it: "0000:01:05.25" (hours, minutes, seconds and hundredths).
std::string timespanOf(double seconds);

// The teacher's launch data (cmi.launch_data, from the manifest's adlcp:datafromlms): keys and
// values joined by "=", the pairs split by ";", "&" or line ends, e.g. "mode=practice;length=12;
// variant=5". Keys: mode ("exam" or "practice"), length (8, 12 or 24), variant (1 to 99). A key
// not known or a value out of range is left out.
struct LaunchSettings {
    std::optional<bool> exam;
    std::optional<int> length;
    std::optional<int> variant;
    std::optional<std::uint8_t> kinds;  // "kinds=aspects,route,meaning": any of the three, at least one
    friend bool operator==(const LaunchSettings&, const LaunchSettings&) = default;
};
LaunchSettings launchSettingsOf(std::string_view launchData);

}  // namespace lumenar
