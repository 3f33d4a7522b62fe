#pragma once
// Which clickable element of the scheme lies under a point, as the state shows it now.
#include <optional>

#include "model/geometry.h"
#include "model/scheme_state.h"

namespace lumenar {

enum class SchemeTarget : std::uint8_t { Designation, ClickArea };
struct SchemeHit {
    SchemeTarget target;
    SignalIndex signal;
    friend constexpr bool operator==(SchemeHit, SchemeHit) = default;
};

// Designations lie above the click areas; lamps, masts and lines take no clicks, so a click on a
// lamp reaches the area beneath it. Hidden or disabled elements take no clicks either.
std::optional<SchemeHit> hitTest(const SchemeState& s, Point p);

}  // namespace lumenar
