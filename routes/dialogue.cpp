/*
 * Runs the route dialogue as three handlers that repaint one SchemeState. Route1_Click stores
 * RouteStart and opens Route2, Route2_Click stores ReceptionTrack and opens Route3, and
 * Route3_Click looks up the through route by that track, so the steps must run in this order after
 * Form_Load. A later step locks the earlier one: the start after a track, the track after a
 * departure. The handlers do not test whether an option is enabled; that test is optionEnabled().
 */
#include "routes/dialogue.h"

#include "model/geometry.h"
#include "model/signals.h"
#include "routes/dialogue_texts.h"
#include "routes/route_tables.h"

namespace lumenar {

void setSegmentStyle(SchemeState& s, SegmentId id, SegmentStyle style) { s.segment(id) = style; }

void ClearAllTracks(SchemeState& s)
{
    for (const SegmentGeometry& segment : kSegmentGeometry)
        setSegmentStyle(s, segment.id, SegmentStyle::Normal);
}

// Touches the departure segments alone, so the rest of the reception route stays marked while the
// departure changes.
void ClearDepartureTracks(SchemeState& s)
{
    for (SegmentId id : kDepartureSegments)
        setSegmentStyle(s, id, SegmentStyle::Normal);
}

// Option 0 stays enabled as the way back: clicking it runs Route1_Click with Start::None, which
// unlocks the other two.
void LockStartChoice(SchemeState& s)
{
    s.route1Caption0 = kCaptionReset;
    s.Route1[1].enabled = false;
    s.Route1[2].enabled = false;
}

void UnlockStartChoice(SchemeState& s)
{
    s.route1Caption0 = kCaptionNoRoute;
    s.Route1[1].enabled = true;
    s.Route1[2].enabled = true;
}

void EnableReceptionChoice(SchemeState& s)
{
    for (OptionButton& b : s.Route2)
        b.enabled = true;
    s.routeBEnabled = true;
}

void DisableReceptionChoice(SchemeState& s)
{
    for (OptionButton& b : s.Route2)
        b.enabled = false;
    s.routeBEnabled = false;
}

void ClearReceptionChoice(SchemeState& s)
{
    for (OptionButton& b : s.Route2)
        b.selected = false;
}

void EnableDepartureChoice(SchemeState& s)
{
    for (OptionButton& b : s.Route3)
        b.enabled = true;
    s.routeCEnabled = true;
}

void DisableDepartureChoice(SchemeState& s)
{
    for (OptionButton& b : s.Route3)
        b.enabled = false;
    // Moves the selection only; Route3_Click does not run, so signals and segments are left to the
    // caller.
    selectOption(s.Route3, 0);
    s.routeCEnabled = false;
}

void Form_Load(SchemeState& s)
{
    ClearAllTracks(s);
    SetDefaultAspects(s);
    DisableDepartureChoice(s);
    DisableReceptionChoice(s);
    selectOption(s.Route1, 0);
    s.Heading = kHeadingText;
    s.Info = kPromptFirstStart;
    s.signalTooltips.fill(kSignalTooltip);
    s.stateTooltips.fill(kStateTooltip);
}

void Route1_Click(SchemeState& s, int index)
{
    ClearAllTracks(s);
    SetDefaultAspects(s);
    ClearReceptionChoice(s);
    s.RouteStart = static_cast<Start>(index);
    if (s.RouteStart == Start::None) {
        UnlockStartChoice(s);
        DisableDepartureChoice(s);
        DisableReceptionChoice(s);
        s.Info = kPromptAfterReset;
        return;
    }
    for (const Approach& approach : kApproaches)
        if (approach.start == s.RouteStart)
            setSegmentStyle(s, approach.segment, SegmentStyle::Route);
    EnableReceptionChoice(s);
    s.Info = kPromptReception;
}

namespace {

void setReception(SchemeState& s, const ReceptionRoute& route)
{
    for (SegmentId id : route.segments)
        setSegmentStyle(s, id, SegmentStyle::Route);
    // Two passes, so that no signal is darkened again once its aspect is lit, even if the route
    // lists it twice.
    for (const SignalAspect& a : route.aspects)
        darken(s, a.signal);
    for (const SignalAspect& a : route.aspects)
        lightAspect(s, a.signal, a.code);
    s.Info = route.description;
}

// The aspect the reception route gives Н, which "Нет " brings back after a departure.
AspectCode receptionAspectOfN(Track track)
{
    if (const ReceptionRoute* route = findReception(Start::Line1, track))
        for (const SignalAspect& a : route->aspects)
            if (a.signal == SignalIndex::N)
                return a.code;
    return AspectCode::Unset;
}

// Undoes setThrough() without replaying the reception: every exit signal returns to R whichever
// one was lit, and the text comes from ReceptionText. Н is restored only for a start from line
// track 1, the one case in which setThrough() changes it.
void takeDepartureAway(SchemeState& s)
{
    EnableReceptionChoice(s);
    for (SignalIndex exit : kExitSignals)
        darken(s, exit);
    for (SignalIndex exit : kExitSignals)
        lightAspect(s, exit, AspectCode::R);
    if (s.RouteStart == Start::Line1) {
        DarkenLight1(s);
        lightAspect(s, SignalIndex::N, receptionAspectOfN(s.ReceptionTrack));
    }
    s.Info = s.ReceptionText;
}

void setThrough(SchemeState& s, const ThroughRoute& route)
{
    for (SegmentId id : route.segments)
        setSegmentStyle(s, id, SegmentStyle::Route);
    showAspect(s, exitSignalOf(route.track), route.exit);
    if (s.RouteStart == Start::Line1) {
        // Darken and LightOver end in the same lighting and differ only in whether DarkenLight1()
        // runs first; KeepLamps takes the new aspect without lighting it through lightAspect().
        switch (route.entranceStep) {
        case EntranceStep::Darken:
            DarkenLight1(s);
            [[fallthrough]];
        case EntranceStep::LightOver:
            lightAspect(s, SignalIndex::N, route.entrance);
            break;
        case EntranceStep::KeepLamps:
            takeAspectKeepingLamps(s, SignalIndex::N, route.entrance);
            break;
        }
        s.Info = route.fromLine1;
    } else if (s.RouteStart == Start::Line2) {
        s.Info = route.fromLine2;
    }
}

}  // namespace

void Route2_Click(SchemeState& s, int index)
{
    LockStartChoice(s);
    EnableDepartureChoice(s);
    // This clears the approach marked by Route1_Click as well; what is marked afterwards comes
    // from the reception route's own segments.
    ClearAllTracks(s);
    s.ReceptionTrack = static_cast<Track>(index + 1);
    if (const ReceptionRoute* route = findReception(s.RouteStart, s.ReceptionTrack))
        setReception(s, *route);
    // Saved last, once setReception() has put the route's description into Info; saved earlier, it
    // would hold the previous text, and taking a departure away would bring that back.
    s.ReceptionText = s.Info;
}

void Route3_Click(SchemeState& s, int index)
{
    // Comes before either branch, so going from line track 1 to line track 3 leaves none of the
    // first departure's segments marked.
    ClearDepartureTracks(s);
    const auto departure = static_cast<Departure>(index);
    if (departure == Departure::None) {
        takeDepartureAway(s);
        return;
    }
    // The receiving track is fixed while a departure stands; option 0 reopens it through
    // takeDepartureAway().
    DisableReceptionChoice(s);
    if (const ThroughRoute* route = findThrough(s.ReceptionTrack, departure))
        setThrough(s, *route);
}

}  // namespace lumenar
