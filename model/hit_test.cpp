/*
 * Searches designations, then click areas, and lets the first box containing the point decide.
 */
#include "model/hit_test.h"

namespace lumenar {

std::optional<SchemeHit> hitTest(const SchemeState& s, Point p)
{
    for (SignalIndex signal : kSignals) {
        const int i = slot(signal);
        // A hidden designation is passed over and the search goes on; a visible but disabled one
        // ends it with no hit.
        if (s.display.signalVisible[i] && kDesignations[i].box.contains(p))
            return s.display.signalEnabled[i] ? std::optional(SchemeHit{SchemeTarget::Designation, signal}) : std::nullopt;
    }
    for (SignalIndex signal : kSignals) {
        const int i = slot(signal);
        if (kClickAreas[i].contains(p))
            return s.display.stateEnabled[i] ? std::optional(SchemeHit{SchemeTarget::ClickArea, signal}) : std::nullopt;
    }
    return std::nullopt;
}

}  // namespace lumenar
