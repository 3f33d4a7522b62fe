/*
 * Lists the knowledge check's inputs as plain values and turns each value back into a test, an
 * action or a name. A walk takes an event from allQuizEvents(), may ask quizDeliverable() first,
 * and hands it to applyQuizEvent(). The three switches must read a and b alike, so a new kind
 * needs a case in each as well as an entry in the list.
 */
#include "quiz/quiz_events.h"

#include "quiz/quiz_actions.h"

namespace lumenar {

namespace {
// Options in Route1, Route2 and Route3, indexed by RouteStep; a group that gains an option is
// walked in full only when its number here grows too.
constexpr int kGroupSizes[kRouteStepCount] = {3, 3, 4};
constexpr int kCodeCount = static_cast<int>(kAspectCodeNames.size());
}  // namespace

const std::vector<QuizEvent>& allQuizEvents()
{
    // Built on the first call and shared afterwards, so the reference stays valid and an event
    // keeps its position throughout a run.
    static const std::vector<QuizEvent> events = [] {
        std::vector<QuizEvent> all;
        const auto add = [&](QuizEventKind kind, int a, int b) {
            all.push_back({kind, static_cast<std::uint8_t>(a), static_cast<std::uint8_t>(b)});
        };
        add(QuizEventKind::Toggle, 0, 0);
        for (int variant : {kFirstVariant - 1, kFirstVariant, kFirstVariant + 1, kLastVariant, kLastVariant + 1})
            add(QuizEventKind::Variant, variant, 0);
        // Codes a signal's head cannot show are listed as well; quizDeliverable() turns them down
        // through canShow().
        for (int signal = 0; signal < kSignalCount; ++signal)
            for (int code = 0; code < kCodeCount; ++code)
                add(QuizEventKind::Aspect, signal, code);
        for (int step = 0; step < kRouteStepCount; ++step)
            for (int index = 0; index < kGroupSizes[step]; ++index)
                add(QuizEventKind::Route, step, index);
        add(QuizEventKind::Check, 0, 0);
        add(QuizEventKind::Next, 0, 0);
        return all;
    }();
    return events;
}

bool quizDeliverable(const SchemeState& s, QuizEvent e)
{
    switch (e.kind) {
    case QuizEventKind::Toggle: return true;
    // The range alone decides, whatever the state.
    case QuizEventKind::Variant: return e.a >= kFirstVariant && e.a <= kLastVariant;
    case QuizEventKind::Aspect: return quizAspectClickable(s, e.a, static_cast<AspectCode>(e.b));
    case QuizEventKind::Route: return quizRouteClickable(s, static_cast<RouteStep>(e.a), e.b);
    case QuizEventKind::Check: return quizCheckable(s);
    case QuizEventKind::Next: return quizNextClickable(s);
    }
    return false;
}

bool applyQuizEvent(SchemeState& s, QuizEvent e)
{
    switch (e.kind) {
    case QuizEventKind::Toggle: return clickQuizToggle(s);
    case QuizEventKind::Variant: return setQuizVariant(s, e.a);
    case QuizEventKind::Aspect: return clickQuizAspect(s, e.a, static_cast<AspectCode>(e.b));
    case QuizEventKind::Route: return clickQuizRoute(s, static_cast<RouteStep>(e.a), e.b);
    case QuizEventKind::Check: return clickQuizCheck(s);
    case QuizEventKind::Next: return clickQuizNext(s);
    }
    return false;
}

// {Route, 2, 1} gives "QuizRoute3(1)". For a Route event a must be 0 to 2, since it indexes steps
// directly.
std::string describe(QuizEvent e)
{
    static const char* steps[] = {"Route1", "Route2", "Route3"};
    switch (e.kind) {
    case QuizEventKind::Toggle: return "QuizToggle";
    case QuizEventKind::Variant: return "Variant(" + std::to_string(e.a) + ")";
    case QuizEventKind::Aspect:
        return "Aspect(" + std::to_string(e.a) + ", \"" + std::string(nameOf(static_cast<AspectCode>(e.b))) + "\")";
    case QuizEventKind::Route: return std::string("Quiz") + steps[e.a] + "(" + std::to_string(e.b) + ")";
    case QuizEventKind::Check: return "QuizCheck";
    case QuizEventKind::Next: return "QuizNext";
    }
    return "?";
}

}  // namespace lumenar
