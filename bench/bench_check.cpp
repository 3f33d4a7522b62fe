// What a student waits for in the knowledge check on a classroom computer that knows a whole class:
// a task checked and the check written for the store (what a face does after every answer), and
// the kept check taken up again at start-up, a round of 24 delivered anew. In µs per call.
#include <benchmark/benchmark.h>

#include <string>

#include "quiz/quiz.h"
#include "quiz/route_demonstration.h"
#include "view/control_state.h"
#include "view/session.h"

using namespace lumenar;

namespace {

// Every answer of the task at hand right.
void answerRight(Session& s)
{
    const QuizState& q = s.state().quiz;
    const SchemeState shown = demonstrate(q.route);
    switch (q.kind) {
    case QuizKind::Aspects:
        for (SignalIndex signal : kSignals)
            s.deliver({EventKind::QuizAspect, slot(signal), static_cast<int>(shown.aspect(signal))});
        break;
    case QuizKind::Route:
        s.deliver({EventKind::Route1, static_cast<int>(q.route.start)});
        s.deliver({EventKind::Route2, static_cast<int>(q.route.track) - 1});
        s.deliver({EventKind::Route3, static_cast<int>(q.route.departure)});
        break;
    case QuizKind::Meaning:
        for (int i = 0; i < meaningsCount(q); ++i)
            if (q.meanings[i] == q.shown)
                s.deliver({EventKind::QuizMeaning, i});
        break;
    }
}

// A computer the whole class has practised on ("по выбору тренажёра"), the last student halfway
// through a round of 24.
Session classroom(int tasksDone)
{
    Session s;
    s.start();
    s.deliver({EventKind::QuizToggle});
    s.deliver({EventKind::QuizOrder});
    for (std::size_t student = 0; student <= kKeptStudents; ++student) {
        s.enter(ControlId::QuizStudent, "Студент " + std::to_string(student));
        s.enter(ControlId::QuizGroup, "ПС-21");
        for (int task = 0; task < (student == kKeptStudents ? tasksDone : 2); ++task) {
            answerRight(s);
            s.deliver({EventKind::QuizCheck});
            s.deliver({EventKind::QuizNext});
        }
        if (student < kKeptStudents) {
            s.deliver({EventKind::QuizVariant, static_cast<int>(student % 98) + 2});
            s.deliver({EventKind::QuizAnswer, 1});
        }
    }
    return s;
}

void CheckAndKeep(benchmark::State& state)
{
    const Session from = classroom(12);
    state.counters["kept_bytes"] = static_cast<double>(from.keptText().size());
    for (auto _ : state) {
        state.PauseTiming();
        Session s = from;
        answerRight(s);
        state.ResumeTiming();
        s.deliver({EventKind::QuizCheck});
        benchmark::DoNotOptimize(s.keptText());
    }
}
BENCHMARK(CheckAndKeep)->Unit(benchmark::kMicrosecond);

void TakeUpAtStart(benchmark::State& state)
{
    const std::string kept = classroom(23).keptText();
    for (auto _ : state) {
        Session s;
        s.start();
        s.resume(kept);
        benchmark::DoNotOptimize(s.state());
    }
}
BENCHMARK(TakeUpAtStart)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
