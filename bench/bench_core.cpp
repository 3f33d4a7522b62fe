// Cost of every handler of the core and of a timer tick, in ns per call. Each handler runs on a
// copy of a prepared state; "copy only" is that copy alone, to subtract.
#include <benchmark/benchmark.h>

#include "routes/dialogue.h"
#include "actions/user_actions.h"

using namespace lumenar;

namespace {

// A zero leaves its step out. The track is counted from 1 because option 0 of Route2 is itself a
// track, whereas option 0 of Route1 resets and option 0 of Route3 means no departure: prepared(1,
// 2, 1) clicks Route1(1), Route2(1), Route3(1). The clicks' results are ignored, so a refused step
// goes unnoticed.
SchemeState prepared(int start, int track, int departure)
{
    SchemeState s;
    Form_Load(s);
    if (start)
        clickRoute1(s, start);
    if (track)
        clickRoute2(s, track - 1);
    if (departure)
        clickRoute3(s, departure);
    return s;
}

// The state is prepared once, before the timed loop. The copy has to be inside it: a handler
// changes its state, and each pass must start from the same one.
template <class Action>
void run(benchmark::State& state, const SchemeState& from, Action action)
{
    for (auto _ : state) {
        SchemeState s = from;
        action(s);
        benchmark::DoNotOptimize(s);
        benchmark::ClobberMemory();
    }
}

void CopyOnly(benchmark::State& state)
{
    run(state, prepared(1, 2, 1), [](SchemeState&) {});
}
BENCHMARK(CopyOnly);

// Starts from a state that was never loaded, unlike the benchmarks that use prepared().
void FormLoad(benchmark::State& state)
{
    run(state, SchemeState{}, [](SchemeState& s) { Form_Load(s); });
}
BENCHMARK(FormLoad);

void Start(benchmark::State& state)
{
    const int start = static_cast<int>(state.range(0));
    run(state, prepared(0, 0, 0), [start](SchemeState& s) { clickRoute1(s, start); });
}
BENCHMARK(Start)->Arg(1)->Arg(2)->ArgName("start");

void Reset(benchmark::State& state)
{
    run(state, prepared(1, 2, 3), [](SchemeState& s) { clickRoute1(s, 0); });
}
BENCHMARK(Reset);

void Reception(benchmark::State& state)
{
    const int start = static_cast<int>(state.range(0));
    const int track = static_cast<int>(state.range(1));
    run(state, prepared(start, 0, 0), [track](SchemeState& s) { clickRoute2(s, track - 1); });
}
// ArgsProduct runs every combination, here 2 starts by 3 tracks, so 6 cases.
BENCHMARK(Reception)->ArgsProduct({{1, 2}, {1, 2, 3}})->ArgNames({"start", "track"});

// Start and track are set up beforehand; only the click on the departure is timed along with the
// copy.
void Through(benchmark::State& state)
{
    const int start = static_cast<int>(state.range(0));
    const int track = static_cast<int>(state.range(1));
    const int departure = static_cast<int>(state.range(2));
    run(state, prepared(start, track, 0), [departure](SchemeState& s) { clickRoute3(s, departure); });
}
BENCHMARK(Through)->ArgsProduct({{1, 2}, {1, 2, 3}, {1, 2, 3}})->ArgNames({"start", "track", "departure"});

void NoDeparture(benchmark::State& state)
{
    run(state, prepared(1, 3, 3), [](SchemeState& s) { clickRoute3(s, 0); });
}
BENCHMARK(NoDeparture);

void Designation(benchmark::State& state)
{
    const int i = static_cast<int>(state.range(0));
    run(state, prepared(1, 2, 1), [i](SchemeState& s) { clickSignal(s, i); });
}
// DenseRange includes both ends: signals 0 to 5, six cases.
BENCHMARK(Designation)->DenseRange(0, 5)->ArgName("signal");

void Aspect(benchmark::State& state)
{
    const int i = static_cast<int>(state.range(0));
    run(state, prepared(1, 2, 1), [i](SchemeState& s) { clickState(s, i); });
}
BENCHMARK(Aspect)->DenseRange(0, 5)->ArgName("signal");

void About(benchmark::State& state)
{
    run(state, prepared(0, 0, 0), [](SchemeState& s) { clickCommand1(s); });
}
BENCHMARK(About);

void Option(benchmark::State& state)
{
    const auto option = static_cast<DisplayOption>(state.range(0));
    run(state, prepared(1, 2, 1), [option](SchemeState& s) { clickOption(s, option); });
}
BENCHMARK(Option)->DenseRange(0, 3)->ArgName("option");

// A tick in place: it only flips one lamp, so no copy is needed.
void TimerTickInPlace(benchmark::State& state)
{
    // This state lives through all the passes, so lamp changes carry over. Timer4 must be running
    // in it: deliverable() refuses the tick of a stopped timer, and the loop would then time the
    // refusal alone.
    SchemeState s = prepared(1, 2, 1);
    for (auto _ : state) {
        tickTimer(s, TimerId::Timer4);
        benchmark::DoNotOptimize(s.lamps);
    }
}
BENCHMARK(TimerTickInPlace);

}  // namespace

// Defines main(), so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
