// Start-up probe: builds the trainer's window (or, with "empty", a bare QWidget of the same size;
// with "label", the same with one line of text, the floor for any window that shows text),
// and measures from the process's start to the end of its first paint; then prints that time and
// the peak resident memory, and exits.
// The probe starts itself a second time to be measured: the first process reads CLOCK_MONOTONIC
// just before posix_spawn and hands the reading to the second, which reads the same clock once its
// first paint is done, so the figure is good to the microsecond (the kernel's own record of a
// process's start counts in ticks of 10 ms).
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

#include <spawn.h>
#include <sys/wait.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "ui/trainer_window.h"

extern char** environ;

namespace {

constexpr const char* kStartVariable = "LUMENAR_PROBE_START_NS";

std::int64_t monotonicNs()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return static_cast<std::int64_t>(ts.tv_sec) * 1'000'000'000 + ts.tv_nsec;
}

// Starts this program again with the time of its start in the environment, waits for it and
// returns its exit status.
int launchMeasured(char** argv)
{
    char start[32];
    std::snprintf(start, sizeof start, "%" PRId64, monotonicNs());
    setenv(kStartVariable, start, 1);
    pid_t child = 0;
    if (const int error = posix_spawn(&child, "/proc/self/exe", nullptr, nullptr, argv, environ); error != 0) {
        std::fprintf(stderr, "startup_probe: cannot start itself: %s\n", std::strerror(error));
        return 1;
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return 1;
    if (WIFSIGNALED(status)) {
        std::fprintf(stderr, "startup_probe: the measured process died of signal %d\n", WTERMSIG(status));
        return 128 + WTERMSIG(status);
    }
    return WEXITSTATUS(status);
}

// When the launcher started this process, on the same clock.
std::int64_t startNs()
{
    static const std::int64_t start = std::strtoll(std::getenv(kStartVariable), nullptr, 10);
    return start;
}

long peakResidentKiB()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0)
            return std::stol(line.substr(6));
    return -1;
}

// Reports once the first paint of the window, children included, has finished.
template <class Base>
class Probe : public Base {
public:
    using Base::Base;

protected:
    void paintEvent(QPaintEvent* event) override
    {
        Base::paintEvent(event);
        if (reported_)
            return;
        reported_ = true;
        QTimer::singleShot(0, [] {
            const double ms = static_cast<double>(monotonicNs() - startNs()) / 1e6;
            std::printf("startup_ms=%.1f peak_rss_kib=%ld\n", ms, peakResidentKiB());
            std::fflush(stdout);
            QCoreApplication::quit();
        });
    }

private:
    bool reported_ = false;
};

class EmptyWindow : public QWidget {
public:
    explicit EmptyWindow(bool withText)
    {
        setFixedSize(1352, 600);
        if (withText)
            new QLabel(QString::fromUtf8("Луменар - Тренажер"), this);
    }
};

}  // namespace

int main(int argc, char** argv)
{
    if (std::getenv(kStartVariable) == nullptr)
        return launchMeasured(argv);
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
    QApplication app(argc, argv);
    if (empty || label) {
        Probe<EmptyWindow> window(label);
        window.show();
        return QApplication::exec();
    }
    Probe<lumenar::ui::TrainerWindow> window;
    window.show();
    return QApplication::exec();
}
