#pragma once
// The knowledge check: which task is set, what the student has answered and how the check marked it.
// Plain data kept in the SchemeState; default-constructed it is switched off. The station's own rules
// (routes/, texts/) never read it; while it is on, the front door (actions/) hands the option groups
// to it and closes the explanations, and the view shows its controls, texts and marks.
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "model/aspects.h"
#include "model/ids.h"
#include "model/route_steps.h"

namespace lumenar {

inline constexpr int kQuizTaskCount = 24;  // one task for each reception and through route
inline constexpr int kFirstVariant = 1;
inline constexpr int kLastVariant = 99;
// The lengths a round may have ("Заданий: 8 / 12 / 24"); a whole round asks about every route.
inline constexpr std::array<std::uint8_t, 3> kQuizLengths = {8, 12, kQuizTaskCount};

// Which aspects must the six signals show for a set route, which route do six aspects belong to,
// or what does one signal's aspect mean.
enum class QuizKind : std::uint8_t { Aspects, Route, Meaning };
inline constexpr int kQuizKindCount = 3;
// The kinds a round asks, one bit each by QuizKind; they take turns in that order.
constexpr std::uint8_t kindBit(QuizKind kind) { return static_cast<std::uint8_t>(1u << static_cast<int>(kind)); }
inline constexpr std::uint8_t kAllQuizKinds = (1u << kQuizKindCount) - 1;

// The most aspects one head can show: the entrance signal Н has nine.
inline constexpr int kMaxHeadAspects = [] {
    int most = 0;
    for (SignalIndex signal : kSignals) {
        int n = 0;
        for (const AspectRule& rule : kAspectRules)
            n += rule.signal == signal;
        most = n > most ? n : most;
    }
    return most;
}();
enum class QuizPhase : std::uint8_t { Answering, Checked, RoundOver };
enum class QuizMark : std::uint8_t { None, Right, Wrong };

// The steps of a route as answers, by the option group that records them: Route1, Route2, Route3.
enum class RouteStep : std::uint8_t { Start = 0, Track = 1, Departure = 2 };
inline constexpr int kRouteStepCount = 3;

struct QuizRoute {
    Start start = Start::None;
    Track track = Track::None;
    Departure departure = Departure::None;  // None for a reception route
    friend constexpr bool operator==(const QuizRoute&, const QuizRoute&) = default;
    friend constexpr auto operator<=>(const QuizRoute&, const QuizRoute&) = default;
};

// The answer to a which-route task. A start or track not given yet is None; a departure not given
// yet is empty, since Departure::None is the answer "Нет ".
struct RouteAnswer {
    Start start = Start::None;
    Track track = Track::None;
    std::optional<Departure> departure;
    friend bool operator==(const RouteAnswer&, const RouteAnswer&) = default;
    friend auto operator<=>(const RouteAnswer&, const RouteAnswer&) = default;
};

// What a checked task asked and what the student answered, for the summary of an exam round.
struct TaskRecord {
    QuizKind kind = QuizKind::Aspects;
    QuizRoute route;                                // which-aspects and which-route tasks: the task's route
    SignalIndex signal = SignalIndex::Pre1;         // what-it-means task: the signal lit
    AspectCode shown = AspectCode::Unset;           // and its aspect
    AspectCode meaning = AspectCode::Unset;         // the aspect whose meaning the student picked
    std::array<AspectCode, kSignalCount> chosen{};  // which-aspects task: the answer, by SignalIndex
    std::array<AspectCode, kSignalCount> right{};   // and the right aspects
    RouteAnswer answer;                             // which-route task: the answer
    friend bool operator==(const TaskRecord&, const TaskRecord&) = default;
    friend auto operator<=>(const TaskRecord&, const TaskRecord&) = default;
};

// The round so far: single answers (one signal or one step) right and given, each task's verdict,
// and the route each check named, by position in the round: the task's route, or for a which-route
// task the right route nearest to the answer, so that the summary names what the check named.
struct QuizRound {
    std::uint16_t answersRight = 0;
    std::uint16_t answersGiven = 0;
    std::array<QuizMark, kQuizTaskCount> taskMarks{};
    std::array<QuizRoute, kQuizTaskCount> namedRoutes{};
    std::array<TaskRecord, kQuizTaskCount> records{};
    friend bool operator==(const QuizRound&, const QuizRound&) = default;
    friend auto operator<=>(const QuizRound&, const QuizRound&) = default;
};

// How a practice round chooses its tasks: in the variant's order (the same for a whole class), or
// "по выбору тренажёра", first what the student does not know yet. An exam always takes the
// variant's order.
enum class RoundOrder : std::uint8_t { Variant, Trainer };

// What a round is set to ask: the variant, the length (one of kQuizLengths), the mode ("Зачёт" or
// practice), the kinds of task (kindBit, never none) and the order. `mistakes`: instead, a
// practice round of exactly the tasks the round over answered wrong ("Работа над ошибками"); it is
// no setting of its own, only what "Да" is asked to start.
struct RoundSettings {
    int variant = kFirstVariant;
    int length = kQuizTaskCount;
    bool exam = false;
    std::uint8_t kinds = kAllQuizKinds;
    RoundOrder order = RoundOrder::Variant;
    bool mistakes = false;
    friend constexpr auto operator<=>(const RoundSettings&, const RoundSettings&) = default;
};

// Everything the check can ask, one item each: each route's aspects (a which-aspects task), each
// route from its aspects (a which-route task), each aspect's meaning (a what-it-means task). An
// item is numbered by its kind in that order, then by the route's place in the list of the
// station's routes or by the aspect's row of kAspectRules.
inline constexpr int kQuizAspectCount = static_cast<int>(kAspectRules.size());
inline constexpr int kQuizItemCount = 2 * kQuizTaskCount + kQuizAspectCount;
using QuizItem = std::uint8_t;

// Where an item stands in the student's schedule (Leitner's boxes): box 0 never asked, then 1 (the
// last answer wrong) up to kLastBox; and how many of the student's rounds have begun since it was
// last asked, counted up to the longest wait of a box.
struct ItemBox {
    std::uint8_t box = 0;
    std::uint8_t roundsSince = 0;
    friend constexpr auto operator<=>(const ItemBox&, const ItemBox&) = default;
};
struct Knowledge {
    std::array<ItemBox, kQuizItemCount> items{};
    friend constexpr auto operator<=>(const Knowledge&, const Knowledge&) = default;
};

// A line the check's panel shows until the student's next step: the round kept from an earlier
// start taken up again, or one that could not be read back, or an exam's answer refused for want
// of the student's name.
enum class QuizNotice : std::uint8_t { None, Resumed, NotRestored, NameWanted };
// What a learning platform launched the check into (SCORM 1.2's lesson modes): none; an attempt
// that counts, which is the one round it holds; a preview that counts for nothing; a look at an
// attempt finished, its round as the platform kept it, changed by nothing.
enum class PlatformAttempt : std::uint8_t { None, Counted, Browse, Review };

// A student who is not the one named now: their count of exam rounds started anew and what they
// know are theirs again when their name and group come back.
struct KeptStudent {
    std::string student;
    std::string group;
    std::uint8_t restarts = 0;
    Knowledge knowledge;
    friend bool operator==(const KeptStudent&, const KeptStudent&) = default;
    friend auto operator<=>(const KeptStudent&, const KeptStudent&) = default;
};
// The most students kept beside the one named now; the longest unnamed go first.
inline constexpr std::size_t kKeptStudents = 64;

// Arrays left empty ({}) start with AspectCode::Unset and QuizMark::None, the zero of each enum.
struct QuizState {
    bool active = false;                   // the knowledge check is on instead of the demonstration
    std::uint8_t variant = kFirstVariant;  // chooses the order of the tasks; kept when the check is left
    // "Заданий", one of kQuizLengths; kept as well. A round of mistakes asks its own count
    // (roundLength).
    std::uint8_t length = kQuizTaskCount;
    // "Зачёт": each answer is taken as it is given, and nothing of the marks shows before the round
    // is over; kept as well. Rounds of an exam started anew once answers were given are counted.
    bool exam = false;
    std::uint8_t restarts = 0;
    std::vector<KeptStudent> otherStudents;  // the other students named before, kept as well
    std::uint8_t kinds = kAllQuizKinds;    // the kinds of task asked, by kindBit; never none; kept as well
    // "Фамилия, имя" and "Группа", as the student gave them; changed only between rounds, kept.
    std::string student;
    std::string group;
    // The name came from a learning platform: the field shows it and takes no other; kept as well.
    bool studentGiven = false;
    PlatformAttempt attempt = PlatformAttempt::None;
    RoundOrder order = RoundOrder::Variant;  // kept as well
    // What the student named now knows, item by item (QuizItem); kept, and theirs alone.
    Knowledge knowledge;
    // The round's tasks, by position, as items; their count is the round's length. Chosen as the
    // round starts, from the settings, from what the student knows, or from the mistakes of the
    // round before (`mistakes`, "Работа над ошибками", always practice).
    std::vector<QuizItem> plan;
    bool mistakes = false;
    // A round of an exam's mistakes: "Зачёт" stays set for the rounds after it (see examSet).
    bool examAfter = false;
    std::uint8_t task = 0;                 // position in the round: 0 is "Задание 1"
    // The task at hand (at the end of a round, its last task). In a which-route task the route is
    // the secret that nothing may show before the check. A what-it-means task lights one signal's
    // aspect and offers the meanings of its head's aspects in the variant's order.
    QuizKind kind = QuizKind::Aspects;
    QuizRoute route;
    SignalIndex signal = SignalIndex::Pre1;
    AspectCode shown = AspectCode::Unset;
    std::array<AspectCode, kMaxHeadAspects> meanings{};  // the list, Unset after its end
    QuizPhase phase = QuizPhase::Answering;
    // After an exam round, "Разбор": its tasks opened again one by one, each checked as practice
    // shows it, the round's score untouched.
    bool reviewing = false;

    // The answers.
    std::array<AspectCode, kSignalCount> chosen{};  // which-aspects task, by SignalIndex
    RouteAnswer answer;                             // which-route task
    AspectCode meaning = AspectCode::Unset;         // what-it-means task: the aspect whose meaning is picked

    // Written by the check, for the scheme to draw.
    std::array<QuizMark, kSignalCount> signalMarks{};     // by SignalIndex: the which-aspects and what-it-means tasks'
    std::array<QuizMark, kRouteStepCount> stepMarks{};    // which-route task, by RouteStep
    std::array<AspectCode, kSignalCount> rightAspects{};  // which-aspects task: what each signal must show
    QuizRoute rightRoute;  // which-route task: the right route nearest to the answer

    // The round so far, cleared as a round starts.
    QuizRound round;

    // A round in progress is not started anew, nor the check left, without asking: the round it
    // would start while the question "Начать новый тур?" waits for its answer, or the round's own
    // settings with `leaving` while "Выйти из проверки знаний?" waits.
    std::optional<RoundSettings> asked;
    bool leaving = false;

    QuizNotice notice = QuizNotice::None;
    std::int64_t resumedFrom = 0;  // Resumed: the moment the round began (local seconds), 0 if unknown

    friend bool operator==(const QuizState&, const QuizState&) = default;
    friend auto operator<=>(const QuizState&, const QuizState&) = default;
};
static_assert(AspectCode{} == AspectCode::Unset && QuizMark{} == QuizMark::None);

// The tasks the round asks: its setting's length, or in "Работа над ошибками" the mistakes' count.
inline int roundLength(const QuizState& q) { return static_cast<int>(q.plan.size()); }

// Whether the round is done: its summary shows, or its tasks are opened again in a review.
constexpr bool roundDone(const QuizState& q) { return q.phase == QuizPhase::RoundOver || q.reviewing; }

}  // namespace lumenar
