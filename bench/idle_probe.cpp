// Idle probe: the trainer with the through route 1 -> II -> 1 set, so three lamps flash, left
// alone for a while (60 s unless given). Prints the CPU time it used, the shortest and longest
// flash phase of each timer, and whether anything but a flashing lamp was repainted.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>

#include <sys/resource.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPaintEvent>
#include <QTimer>

#include "model/aspects.h"
#include "actions/user_actions.h"
#include "ui/scheme_painter.h"
#include "ui/trainer_window.h"

using namespace lumenar;

namespace {

// Sums user and system time over all threads of the process; only the difference between two calls
// is used.
double cpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
}

// Sees the paint events sent to the object it is installed on, not those of that object's child
// widgets, and returns false so that each event still reaches its target.
class PaintWatch : public QObject {
public:
    QRegion allowed;
    int paints = 0;
    int outside = 0;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint) {
            ++paints;
            const QRegion& region = static_cast<QPaintEvent*>(e)->region();
            // One pixel beyond the allowed lamps is enough to count the event, and it counts once
            // however many rectangles stray.
            if (!(region - allowed).isEmpty())
                ++outside;
            if (qEnvironmentVariableIsSet("LUMENAR_PROBE_VERBOSE"))
                for (const QRect& r : region)
                    std::printf("paint %d,%d %dx%d\n", r.x(), r.y(), r.width(), r.height());
        }
        return false;
    }
};

}  // namespace

int main(int argc, char** argv)
{
    // Read before QApplication is built, since that removes the options it recognises from argv.
    const int seconds = argc > 1 ? std::atoi(argv[1]) : 60;
    QApplication app(argc, argv);
    ui::TrainerWindow window;
    window.show();
    window.deliver({EventKind::Route1, 1});
    window.deliver({EventKind::Route2, 1});
    window.deliver({EventKind::Route3, 1});

    QElapsedTimer clock;
    std::map<int, std::vector<qint64>> ticks;
    PaintWatch watch;
    for (TimerId t : kTimers) {
        // Takes in the lamp of each timer in kTimers, whether or not the set route makes it flash.
        watch.allowed += ui::lampRepaintRect(lumenar::flashingTimer(t).lamp);
        // The timer id is captured by value because the loop variable is gone when the tick comes;
        // the rest are locals of main that outlive the event loop.
        QObject::connect(window.flashingTimer(t), &QTimer::timeout, [&, t] { ticks[static_cast<int>(t)].push_back(clock.nsecsElapsed()); });
    }

    double cpuAtStart = 0;
    // Let the first paint and the fonts settle, then measure.
    QTimer::singleShot(2000, [&] {
        window.installEventFilter(&watch);
        cpuAtStart = cpuSeconds();
        clock.start();
        // Ticks recorded before clock.start() hold no usable time, so they are dropped here.
        ticks.clear();
        QTimer::singleShot(seconds * 1000, [&] {
            const double used = cpuSeconds() - cpuAtStart;
            const double elapsed = static_cast<double>(clock.nsecsElapsed()) / 1e9;
            // The percentage is of one core: 0.03 s used over 60 s gives 0.050.
            std::printf("idle_seconds=%.1f cpu_seconds=%.3f cpu_percent=%.3f paints=%d paints_outside_lamps=%d\n", elapsed,
                        used, 100.0 * used / elapsed, watch.paints, watch.outside);
            for (const auto& [timer, times] : ticks) {
                double shortest = 1e9, longest = 0;
                // A phase is the gap between neighbouring ticks: ticks at 500, 1002 and 1500 ms
                // give 502 and 498. With a single tick the loop does not run and the starting
                // values are printed.
                for (std::size_t i = 1; i < times.size(); ++i) {
                    const double ms = static_cast<double>(times[i] - times[i - 1]) / 1e6;
                    shortest = std::min(shortest, ms);
                    longest = std::max(longest, ms);
                }
                std::printf("Timer%d ticks=%zu phase_ms_min=%.1f phase_ms_max=%.1f\n", timer, times.size(), shortest, longest);
            }
            QCoreApplication::quit();
        });
    });
    return QApplication::exec();
}
