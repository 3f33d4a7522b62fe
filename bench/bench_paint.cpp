// Cost of painting, in ms: the whole window into an image at device-pixel ratio 1 and 2, and the
// one lamp rectangle that a tick repaints. Runs on Qt's offscreen platform.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QPainter>

#include "actions/user_actions.h"
#include "ui/scheme_painter.h"
#include "ui/scheme_window.h"

using namespace lumenar;

namespace {

ui::Scheme& window()
{
    static ui::Scheme* scheme = [] {
        auto* w = new ui::Scheme;
        w->deliver({EventKind::Route1, 1});
        w->deliver({EventKind::Route2, 1});
        w->deliver({EventKind::Route3, 1});
        w->show();
        QApplication::processEvents();
        return w;
    }();
    return *scheme;
}

void WholeWindow(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    ui::Scheme& w = window();
    QImage image(w.size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    for (auto _ : state) {
        w.render(&image);
        benchmark::DoNotOptimize(image.constBits());
    }
}
BENCHMARK(WholeWindow)->Arg(1)->Arg(2)->ArgName("dpr")->Unit(benchmark::kMillisecond);

void SchemeOnly(benchmark::State& state)
{
    const int ratio = static_cast<int>(state.range(0));
    ui::Scheme& w = window();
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
    ui::Scheme& w = window();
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
    ui::Scheme& w = window();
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
