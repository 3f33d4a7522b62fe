// Start-up probe: builds the trainer's window (or, with "empty", a bare QWidget of the same size;
// with "label", the same with one line of text, the floor for any window that shows text),
// and measures from the process's start to the end of its first paint; then prints that time and
// the peak resident memory, and exits.
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

#include <QApplication>
#include <QLabel>
#include <QTimer>
#include <QWidget>

#include "ui/scheme_window.h"

namespace {

// Seconds since boot at which this process started, from /proc/self/stat (field 22, in ticks).
double processStart()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string field;
    for (int i = 3; i <= 22; ++i)
        fields >> field;
    return std::stod(field) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

double now()
{
    timespec ts{};
    clock_gettime(CLOCK_BOOTTIME, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) / 1e9;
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
            const double ms = (now() - processStart()) * 1000.0;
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
    const bool empty = argc > 1 && std::strcmp(argv[1], "empty") == 0;
    const bool label = argc > 1 && std::strcmp(argv[1], "label") == 0;
    QApplication app(argc, argv);
    if (empty || label) {
        Probe<EmptyWindow> window(label);
        window.show();
        return QApplication::exec();
    }
    Probe<lumenar::ui::Scheme> window;
    window.show();
    return QApplication::exec();
}
