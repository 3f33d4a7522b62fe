#pragma once
// The round in progress as the events that made it, so that a round left unfinished can be taken
// up again in a new launch of the page: its settings and the events delivered since it started,
// written as a short ASCII text that a learning platform keeps, and read back to be delivered
// again to a fresh trainer, which then stands at the same task with the same score and answers.
// It reads no field of the round's state beyond its settings, so it holds for any kind of task.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "actions/event.h"
#include "model/scheme_state.h"
#include "quiz/student.h"

namespace lumenar {

// A learning platform keeps at most this many characters for a page (SCORM 1.2's suspend_data).
inline constexpr std::size_t kRoundLogCapacity = 4096;
// What a face's own store may be handed at most: the round as a platform keeps it, and the names
// and groups of the student and of every other student kept, each character of them written as
// up to four %XX (12 characters), with what each knows (two letters an item), its separators and
// count.
inline constexpr std::size_t kKeptTextCapacity =
    kRoundLogCapacity + (kKeptStudents + 1) * (2 * 12 * kStudentTextLength + 2 * kQuizItemCount + 8);

// What a round starts with: the settings of the check, the student (the name only where no
// platform gives it) with their count of exam rounds started anew and those of the students named
// before, the moments its first answer was taken and its last task done, and whether the check was
// on; the round's tasks as they were chosen (none where the check was left) and whether it works
// on mistakes; and what the student knows as the events leave it, which the events do not make
// again (they were taught it when it was written). An earlier program's text knows no plan and no
// knowledge: its round is the variant's, and its events teach what they taught.
struct RoundStart {
    int variant = kFirstVariant;
    int length = kQuizTaskCount;
    bool exam = false;
    std::uint8_t kinds = kAllQuizKinds;
    int restarts = 0;
    std::string group;
    std::int64_t started = 0;
    std::int64_t ended = 0;
    bool active = true;
    std::string student;
    std::vector<KeptStudent> others;
    RoundOrder order = RoundOrder::Variant;
    std::vector<QuizItem> plan;
    bool mistakes = false;
    bool examAfter = false;
    std::optional<Knowledge> knowledge;
    friend bool operator==(const RoundStart&, const RoundStart&) = default;
};

struct RoundRecord {
    RoundStart start;
    std::vector<Event> events;
    friend bool operator==(const RoundRecord&, const RoundRecord&) = default;
};

// Whether two states of the check hold the same round: they differ at most in a notice of the panel
// and in the attempt a platform launched.
bool sameRound(const QuizState& a, const QuizState& b);

class RoundLog {
public:
    // After each event delivered: one that changed nothing of the round is not kept (a tick, the
    // guide, a display option, a setting confirmed unchanged, an answer refused); one that starts a
    // round begins the log anew; one of the round's answers is kept (in place of an earlier answer
    // to the same signal or step of the same task, which it makes void).
    void note(const SchemeState& before, const SchemeState& after, Event e);
    const std::vector<Event>& events() const { return events_; }

private:
    std::vector<Event> events_;
};

// The round as text: "L3;v7;l8;x1;k7;o0;r0;t1767225600;f0;q1;n%D0%98...;g%D0%9F%D0%A1-21;s;p0A2F...;m0;w2c1a...;e"
// and then the events, "a0.5,a1.1,c,n,r2,...". "s" holds the other students, each
// "name:group:count:knowledge", joined by "/"; "p" the round's items, two hex digits each; "m"
// 1 for a round of mistakes, 2 for one of an exam's (see QuizState::examAfter); "w"
// what the student knows, each item its box and the rounds since it was asked ("a" none, "b" one
// …), empty where nothing was ever asked. Texts are kept as %XX but for letters, digits, "-",
// "_", ".".
std::string roundText(const SchemeState& s, const RoundLog& log, std::int64_t started, std::int64_t ended);
// The text read back (an earlier program's "L1" and "L2" texts too); empty where it is not one roundText wrote.
std::optional<RoundRecord> parseRoundText(std::string_view text);

}  // namespace lumenar
