// Cost of painting, in ms: the whole window into an image at device-pixel ratio 1 and 2, and the
// one lamp rectangle that a tick repaints. Runs on Qt's offscreen platform.
// The whole window's figures: wall time ("Time"), the CPU of all the process's threads ("CPU"),
// the painting thread's own CPU (main_cpu_ms) and how often another thread of the process woke
// for it (wakeups, per paint; threads_woken counts the threads that did at all). Qt hands parts
// of some drawing to its thread pool; each hand-off wakes a worker.
#include <benchmark/benchmark.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <QImage>
#include <QElapsedTimer>
#include <QPainter>

#include "actions/user_actions.h"
#include "ui/scheme_painter.h"
#include "ui/trainer_window.h"

using namespace lumenar;

namespace {

ui::TrainerWindow& window()
{
    static ui::TrainerWindow* trainer = [] {
        auto* w = new ui::TrainerWindow;
        w->deliver({EventKind::Route1, 1});
        w->deliver({EventKind::Route2, 1});
        w->deliver({EventKind::Route3, 1});
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return *trainer;
}

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

// Every thread of the process but the calling one, with the times it went to sleep so far (each
// wake-up ends in one more voluntary switch).
std::map<std::string, long> otherThreadsSleeps()
{
    std::map<std::string, long> sleeps;
    const std::string self = std::to_string(gettid());
    for (const auto& task : std::filesystem::directory_iterator("/proc/self/task")) {
        const std::string tid = task.path().filename().string();
        if (tid == self)
            continue;
        std::ifstream status(task.path() / "status");
        for (std::string line; std::getline(status, line);)
            if (line.rfind("voluntary_ctxt_switches:", 0) == 0)
                sleeps[tid] = std::stol(line.substr(line.find(':') + 1));
    }
    return sleeps;
}

void WholeWindow(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    ui::TrainerWindow& w = window();
    QImage image(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    w.render(&image);  // whatever is made once, before the count starts
    const auto sleepsBefore = otherThreadsSleeps();
    const double cpuBefore = threadCpuMs();
    for (auto _ : state) {
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    const double cpu = threadCpuMs() - cpuBefore;
    long wakeups = 0;
    int woken = 0;
    for (const auto& [tid, sleeps] : otherThreadsSleeps()) {
        const auto before = sleepsBefore.find(tid);
        const long more = sleeps - (before == sleepsBefore.end() ? 0 : before->second);
        wakeups += more;
        woken += more > 0 ? 1 : 0;
    }
    const auto n = static_cast<double>(state.iterations());
    state.counters["main_cpu_ms"] = cpu / n;
    state.counters["wakeups"] = static_cast<double>(wakeups) / n;
    state.counters["threads_woken"] = woken;
}
BENCHMARK(WholeWindow)->Arg(1)->Arg(2)->ArgName("dpr")->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The whole window painted after each change of what it shows: the hollow lamps switched on and
// off, so that the lamps and one check box differ from one paint to the next.
void WholeWindowChanged(benchmark::State& state)
{
    ui::TrainerWindow& w = window();
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        w.deliver({EventKind::Option, 0});
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    if (state.iterations() % 2 != 0)  // the lamps as they were, for the benchmarks after this one
        w.deliver({EventKind::Option, 0});
}
BENCHMARK(WholeWindowChanged)->Unit(benchmark::kMillisecond);

// Where a whole paint goes: the time of each widget's own paint event (its background excluded),
// summed by the widget's class, in ms per whole paint; "rest" is what lies outside every paint
// event (backgrounds, clipping, the walk over the widgets).
class PaintClock : public QObject {
public:
    std::map<std::string, double> ms;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Paint || inside_)
            return false;
        inside_ = true;
        QElapsedTimer t;
        t.start();
        QCoreApplication::sendEvent(watched, event);
        ms[watched->metaObject()->className()] += static_cast<double>(t.nsecsElapsed()) / 1e6;
        inside_ = false;
        return true;
    }

private:
    bool inside_ = false;
};

void ByWidgetKind(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    ui::TrainerWindow& w = window();
    QImage image(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    w.render(&image);
    PaintClock clock;
    QCoreApplication::instance()->installEventFilter(&clock);
    QElapsedTimer all;
    all.start();
    for (auto _ : state) {
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
    const double total = static_cast<double>(all.nsecsElapsed()) / 1e6;
    QCoreApplication::instance()->removeEventFilter(&clock);
    const auto n = static_cast<double>(state.iterations());
    double inEvents = 0;
    for (const auto& [kind, ms] : clock.ms) {
        state.counters[kind] = ms / n;
        inEvents += ms;
    }
    state.counters["rest"] = (total - inEvents) / n;
}
BENCHMARK(ByWidgetKind)->Arg(1)->Arg(2)->ArgName("dpr")->Unit(benchmark::kMillisecond);

void SchemeOnly(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    ui::TrainerWindow& w = window();
    QImage image(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        QPainter painter(&image);
        ui::paintScheme(painter, schemePicture(w.state()), w.palette(), w.rect());
    }
}
BENCHMARK(SchemeOnly)->Arg(1)->Arg(2)->ArgName("dpr")->Unit(benchmark::kMillisecond);

// What a tick costs on screen: the window repaints the rectangle of its lamp only.
void OneLamp(benchmark::State& state)
{
    ui::TrainerWindow& w = window();
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    const QRegion lamp(ui::lampRepaintRect(Light3(0)));
    for (auto _ : state) {
        w.deliver({EventKind::Tick, slot(TimerId::Timer5)});
        w.render(&image, lamp.boundingRect().topLeft(), lamp);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(OneLamp)->Unit(benchmark::kMillisecond);

// What a click costs on screen: a change of departure, then the repaint of exactly what the
// picture draws differently. The counter gives the repainted area in pixels.
void DepartureChange(benchmark::State& state)
{
    ui::TrainerWindow& w = window();
    QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
    int departure = 1;
    double pixels = 0;
    for (auto _ : state) {
        const SchemeState before = w.state();
        departure = departure == 1 ? 3 : 1;
        w.deliver({EventKind::Route3, departure});
        const QRegion changed = ui::pixelsCovering(changedAreas(schemePicture(before), schemePicture(w.state())));
        w.render(&image, changed.boundingRect().topLeft(), changed);
        pixels = 0;
        for (const QRect& r : changed)
            pixels += r.width() * r.height();
        benchmark::DoNotOptimize(image.constBits());
    }
    state.counters["repainted_px"] = pixels;
}
BENCHMARK(DepartureChange)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
