// The station picture: segments meet exactly, every route is one unbroken line, lamps lie in
// their click areas, and clicks find the right element.
#include <map>

#include <gtest/gtest.h>

#include "model/controls.h"
#include "model/geometry.h"
#include "model/hit_test.h"
#include "routes/route_tables.h"
#include "tests/trainer.h"

namespace lumenar::testing {
namespace {

// Every highlighted segment is reached from the left edge through shared end points, so the
// route is drawn without a gap.
TEST(Geometry, EveryRouteIsOneUnbrokenLine)
{
    // Each route runs in a trainer of its own, so no highlight left by the route before can bridge
    // a gap in the next one.
    for (const RouteChoice& r : kEveryRoute) {
        Trainer session;
        session.route(r.start, r.track, r.departure);
        const HighlightedLine line = followHighlightedLine(session.s);
        EXPECT_EQ(line.fault, "") << r.start << " " << r.track << " " << r.departure;
        // The lower bound keeps the test from passing on too little: a line that stops after two
        // or three segments may have no gap in it and still not be a route.
        EXPECT_GE(line.segments, 4u) << r.start << " " << r.track << " " << r.departure;
    }
}

TEST(Geometry, TurnoutsLieOnTheEndsOfTheSegmentsTheyJoin)
{
    for (const JunctionGeometry& j : kJunctions) {
        int ends = 0;
        // Each segment adds one for either end that equals the turnout point exactly, so an end
        // one unit away adds nothing. Three is the least that makes a branch: one segment coming
        // in and two going out.
        for (const SegmentGeometry& g : kSegmentGeometry)
            ends += (g.a == j.turnout) + (g.b == j.turnout);
        EXPECT_GE(ends, 3) << j.turnout.x << "," << j.turnout.y;
    }
}

TEST(Geometry, LampsLieInsideTheClickAreaOfTheirSignal)
{
    for (const LampGeometry& lamp : kLampGeometry) {
        const Rect& area = kClickAreas[slot(signalOfLamp(lamp.id))];
        EXPECT_TRUE(area.contains({lamp.box.left, lamp.box.top}));
        // One is taken off because right() and bottom() lie just past the box. With the top left
        // corner inside as well, a rectangular area holds the whole lamp.
        EXPECT_TRUE(area.contains({lamp.box.right() - 1, lamp.box.bottom() - 1}));
    }
    EXPECT_EQ(geometryOf(Light1(4)).shape, LampShape::Strip);
    EXPECT_EQ(geometryOf(Light1(4)).box.right(), geometryOf(Light1(3)).box.left + 15);  // overlaps by 15 units
}

TEST(Geometry, ClicksOnLampsReachTheirAreaAndElsewhereNothing)
{
    Trainer session;
    for (const LampGeometry& lamp : kLampGeometry) {
        const Point centre = {lamp.box.left + lamp.box.width / 2, lamp.box.top + lamp.box.height / 2};
        const auto hit = hitTest(session.s, centre);
        ASSERT_TRUE(hit.has_value());
        EXPECT_EQ(*hit, (SchemeHit{SchemeTarget::ClickArea, signalOfLamp(lamp.id)}));
    }
    for (SignalIndex signal : kSignals) {
        const Rect& box = kDesignations[slot(signal)].box;
        EXPECT_EQ(hitTest(session.s, {box.left + 5, box.top + 5}), (SchemeHit{SchemeTarget::Designation, signal}));
    }
    EXPECT_FALSE(hitTest(session.s, {8000, 3240}).has_value()) << "a track line";
    // Ten units in from the corner of a turnout's label: drawn on the scheme, yet no click target.
    EXPECT_FALSE(hitTest(session.s, {kJunctions[3].label.box.left + 10, kJunctions[3].label.box.top + 10}));
    EXPECT_FALSE(hitTest(session.s, {11300, 3200}).has_value()) << "a track number";
}

TEST(Geometry, AClickOnALampExplainsItsSignal)
{
    Trainer session;
    session.route(1, 2, 1);
    const LampGeometry& lamp = geometryOf(Light3(2));
    // By kRoutes in the quiz tests, НII shows FYY on this route. The click lands on the third lamp
    // of that signal and must explain the signal's whole aspect, not the one lamp.
    ASSERT_TRUE(clickScheme(session.s, {lamp.box.left + 180, lamp.box.top + 180}));
    EXPECT_TRUE(session.s.Info.starts_with("Два желтых огня, из них верхний мигающий - разрешается поезду отправиться"));
}

TEST(Geometry, ControlsStayInsideTheWindowAndOffTheScheme)
{
    for (const ControlGeometry& c : kControls) {
        if (c.container != ControlId::Scheme)
            continue;
        EXPECT_LE(c.box.right(), kClientWidth);
        EXPECT_LE(c.box.bottom(), kClientHeight);
    }
    // The framed controls fit their frames.
    for (const ControlGeometry& c : kControls) {
        if (c.container == ControlId::Scheme)
            continue;
        // A framed control is measured against the width and height of its frame, not against the
        // frame's right and bottom edges, since its own position counts from the frame's corner.
        const Rect& frame = control(c.container).box;
        EXPECT_LE(c.box.right(), frame.width) << static_cast<int>(c.id);
        EXPECT_LE(c.box.bottom(), frame.height) << static_cast<int>(c.id);
    }
}

TEST(Geometry, TabIndexesAreDistinct)
{
    std::map<int, int> seen;
    // The counter starts at 0 and is read before it grows, so the second control with the same
    // index reads 1 and fails.
    for (const ControlGeometry& c : kControls)
        EXPECT_EQ(seen[c.tabIndex]++, 0) << c.tabIndex;
}

}  // namespace
}  // namespace lumenar::testing
