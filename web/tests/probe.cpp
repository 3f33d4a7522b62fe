// For the tests alone, in the tests' build of the module (lumenar_web_test): what the model
// holds, to compare the page's pixels with. The page's own module has none of it.
#include "model/colours.h"
#include "model/geometry.h"
#include "model/scheme_state.h"
#include "view/picture.h"
#include "view/timers.h"
#include "web/page_records.h"
#include "web/page_session.h"
#include "web/records.h"

namespace lumenar::web {
namespace {

template <class F>
void probeSegmentRecord(F&& f, const SchemeState& s, const SegmentGeometry& g)
{
    f("a", g.a);
    f("b", g.b);
    f("rgb", rgbOfBgr(lookOf(s.segment(g.id)).bbggrr));
    f("route", s.segment(g.id) == SegmentStyle::Route);
}

template <class F>
void probeLampRecord(F&& f, const SchemeState& s, const LampGeometry& g)
{
    f("box", g.box);
    f("rgb", rgbOfBgr(bgr(s.lamp(g.id))));
    f("filled", s.display.lampFilled[g.id.slot]);
}

template <class F>
void probeTimerRecord(F&& f, const SchemeState& s, TimerId t)
{
    f("on", s.timer(t).on);
    f("starts", s.timer(t).startCount);
    f("lamp", flashingTimer(t).lamp.slot);
}

LUMENAR_SCHEMA_RECORD(probeSegment, session.state(), kSegmentGeometry[0]);
LUMENAR_SCHEMA_RECORD(probeLamp, session.state(), kLampGeometry[0]);
LUMENAR_SCHEMA_RECORD(probeTimer, session.state(), kTimers[0]);

}  // namespace
}  // namespace lumenar::web

using namespace lumenar;
using namespace lumenar::web;

// For the tests: what the model holds, to compare the page's pixels with. A probeSegment per
// segment, a probeLamp per lamp, a probeTimer per timer, then an area for each designation, each
// lamp click area and each frog mark.
LUMENAR_EXPORT("probe") int webProbe()
{
    out.clear();
    const SchemeState& s = session.state();
    for (const SegmentGeometry& g : kSegmentGeometry)
        LUMENAR_RECORD(probeSegment, s, g);
    for (const LampGeometry& g : kLampGeometry)
        LUMENAR_RECORD(probeLamp, s, g);
    for (TimerId t : kTimers)
        LUMENAR_RECORD(probeTimer, s, t);
    for (const LabelGeometry& d : kDesignations)
        LUMENAR_RECORD(area, boxOf(d.box));
    for (const Rect& r : kClickAreas)
        LUMENAR_RECORD(area, boxOf(r));
    for (const JunctionGeometry& j : kJunctions)
        LUMENAR_RECORD(area, boxOf(j.label.box));
    return kSegmentCount;
}

