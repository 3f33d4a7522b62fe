// What a student waits for in the knowledge check on a classroom computer that knows a whole class:
// a task checked and the check written for the store (what a face does after every answer), and
// the kept check taken up again at start-up, a round of 24 delivered anew. In µs per call.
#include <benchmark/benchmark.h>

#include <string>

#include "tests/answer_events.h"
#include "view/session.h"

using namespace lumenar;

namespace {

// Every answer of the task at hand right.
void answerRight(Session& s)
{
    for (Event e : testing::rightAnswerEvents(s.state().quiz))
        s.deliver(e);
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
