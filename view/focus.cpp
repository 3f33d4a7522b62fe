/*
 * Moves the keyboard focus over the fixed list of Tab stops, kAllFocusStops, in the light of the
 * current state. An option group counts as one stop, named by its frame, so a button is first
 * turned into its stop and a stop is turned back into the button to focus. nextFocus walks the
 * stops in a circle and focusAfterLoss falls back on it; arrowTarget moves within one group
 * instead. The functions return where the focus should go and leave moving it to the caller.
 */
#include "view/focus.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

#include "actions/control_events.h"

namespace lumenar {

namespace {

// The span only refers to the buttons' array and copies nothing, so that array must outlive the
// table of groups.
struct Group {
    ControlId frame;
    std::span<const ControlId> buttons;
};
const std::array<Group, 4> kGroups = {{
    {ControlId::Routes, kRoute1Buttons},
    {ControlId::RouteB, kRoute2Buttons},
    {ControlId::RouteC, kRoute3Buttons},
    {ControlId::QuizLengthLabel, kQuizLengthButtons},  // its label stands for a frame
}};

const Group* groupOfButton(ControlId id)
{
    for (const Group& g : kGroups)
        if (std::find(g.buttons.begin(), g.buttons.end(), id) != g.buttons.end())
            return &g;
    return nullptr;
}

const Group* groupOfFrame(ControlId id)
{
    for (const Group& g : kGroups)
        if (g.frame == id)
            return &g;
    return nullptr;
}

// An id that is not in the list gives the list's length, not -1, so the result may be used as an
// index only for an id known to be there.
int indexIn(std::span<const ControlId> ids, ControlId id)
{
    return static_cast<int>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

}  // namespace

std::optional<ControlId> focusStopOf(ControlId id)
{
    // Tried before the list of stops, so an option button answers with its group's frame.
    if (const Group* g = groupOfButton(id))
        return g->frame;
    if (std::find(kAllFocusStops.begin(), kAllFocusStops.end(), id) != kAllFocusStops.end())
        return id;
    return std::nullopt;
}

int documentPlaceOf(ControlId id)
{
    if (const std::optional<ControlId> stop = focusStopOf(id))
        return indexIn(kAllFocusStops, *stop);
    const auto& all = allControls();
    // The result is used without a test for the end, so the id must be one from the controls'
    // table.
    const auto self = std::find_if(all.begin(), all.end(), [id](const ControlGeometry& g) { return g.id == id; });
    if (self->kind == ControlKind::Frame) {
        int first = static_cast<int>(kAllFocusStops.size());
        for (const ControlGeometry& g : all)
            if (g.container == id)
                first = std::min(first, documentPlaceOf(g.id));
        return first;
    }
    // A label takes the place of what follows it: before a stop at place 4 it gets 4 too, and so
    // does a second label just ahead of it. The search only moves down the table, so the chain of
    // labels comes to an end.
    for (auto next = self + 1; next != all.end(); ++next)
        if (next->container == self->container)
            return documentPlaceOf(next->id);
    return static_cast<int>(kAllFocusStops.size());
}

std::optional<ControlId> focusTargetOf(const SchemeState& s, ControlId stop)
{
    const Group* g = groupOfFrame(stop);
    if (!g)
        return controlEnabled(s, stop) ? std::optional(stop) : std::nullopt;
    std::optional<ControlId> first;
    for (ControlId b : g->buttons) {
        // Stands before the test for selection, so a selected but disabled button never gets the
        // focus and the group is entered at another one.
        if (!controlEnabled(s, b))
            continue;
        if (controlSelected(s, b))
            return b;
        // The buttons' array need not follow the Tab order, so the lowest tabIndex is sought
        // instead of taking the first enabled button met.
        if (!first || control(b).tabIndex < control(*first).tabIndex)
            first = b;
    }
    return first;
}

std::optional<ControlId> nextFocus(const SchemeState& s, std::optional<ControlId> current, bool forward)
{
    const auto& order = kAllFocusStops;
    const int n = static_cast<int>(order.size());
    const std::optional<ControlId> stop = current ? focusStopOf(*current) : std::nullopt;
    const int at = stop ? indexIn(order, *stop) : -1;
    // The last step comes back to the starting stop, so when no other stop takes the focus, that
    // one is still tried before giving up.
    for (int step = 1; step <= n; ++step) {
        // From nowhere, the walk starts at the first stop going forward and at the last going
        // back. Otherwise n is added because % keeps a minus sign: with 5 stops, one step back
        // from 0 is -1, then 4.
        const int i = at < 0 ? (forward ? step - 1 : n - step) : ((at + (forward ? step : -step)) % n + n) % n;
        if (std::optional<ControlId> target = focusTargetOf(s, order[i]))
            return target;
    }
    return std::nullopt;
}

std::optional<ControlId> focusAfterLoss(const SchemeState& before, const SchemeState& now, ControlId lost)
{
    const QuizState& was = before.quiz;
    const QuizState& is = now.quiz;
    // A task is new when answering begins or when the task changes while answering goes on. Merely
    // checking an answer leaves the Answering phase and so doesn't count.
    const bool newTask = is.active && is.phase == QuizPhase::Answering &&
                         (!was.active || was.phase != QuizPhase::Answering || was.task != is.task);
    if (newTask) {
        // The first stop, in Tab order, whose control gives an answer: an option of a route, a
        // signal's stand-in or the list of meanings.
        for (ControlId stop : kAllFocusStops) {
            const std::optional<ControlId> target = focusTargetOf(now, stop);
            const ControlEvent* row = target ? controlEventOf(*target) : nullptr;
            if (row && (row->kind == EventKind::Route1 || row->kind == EventKind::Route2 ||
                        row->kind == EventKind::Route3 || row->kind == EventKind::QuizAspect ||
                        row->kind == EventKind::QuizMeaning))
                return target;
        }
    }
    // Only the place of the lost control matters here, so it may be disabled already. If it was in
    // a group, the other buttons of that group are tried last, after the other stops.
    return nextFocus(now, lost, true);
}

std::optional<ControlId> arrowTarget(const SchemeState& s, ControlId from, bool forward)
{
    const Group* g = groupOfButton(from);
    if (!g)
        return std::nullopt;
    std::vector<ControlId> onScreen(g->buttons.begin(), g->buttons.end());
    // (std::sort, not the ranges one: the browser build's library has no ranges algorithms yet)
    // In reading order: by rows, and along a row (the length's options) from the left.
    std::sort(onScreen.begin(), onScreen.end(), [](ControlId a, ControlId b) {
        const Rect &ra = control(a).box, &rb = control(b).box;
        return ra.top != rb.top ? ra.top < rb.top : ra.left < rb.left;
    });
    const int n = static_cast<int>(onScreen.size());
    const int at = indexIn(onScreen, from);
    // Stops one short of a full circle, so the starting button is never its own target. From the
    // last of three, forward tries the first, then the second.
    for (int step = 1; step < n; ++step) {
        const ControlId candidate = onScreen[((at + (forward ? step : -step)) % n + n) % n];
        if (controlEnabled(s, candidate))
            return candidate;
    }
    return std::nullopt;
}

std::optional<ControlId> focusBack(const SchemeState& s, std::optional<ControlId> hadIt)
{
    if (hadIt && controlEnabled(s, *hadIt))
        return hadIt;
    return std::nullopt;
}

}  // namespace lumenar
