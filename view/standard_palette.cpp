/*
 * Measures how well the picture's fixed colours stand out on a given background, and finds the
 * area that background must cover. Both answers are computed from one shared picture in its
 * start-up state, so they don't follow the session's current state. The contrast is the lowest
 * ratio found over the chosen primitives.
 */
#include "view/standard_palette.h"

#include <algorithm>
#include <cmath>

#include "model/colours.h"
#include "model/geometry.h"
#include "model/scheme_state.h"

namespace lumenar {

namespace {

double luminance(std::uint32_t rgb)
{
    // Undoes the sRGB encoding of one channel: linear near black, a power curve above.
    const auto channel = [](std::uint32_t v) {
        const double c = v / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) + 0.0722 * channel(rgb & 0xFF);
}

// The picture at rest: every signal closed, no route.
const Picture& resting()
{
    // Built on the first call and kept, so later calls only walk it.
    static const Picture picture = schemePicture(SchemeState{});
    return picture;
}

}  // namespace

double contrastRatio(std::uint32_t a, std::uint32_t b)
{
    const double la = luminance(a), lb = luminance(b);
    // Argument order does not matter, and the 0.05 keeps black from dividing by zero: white on
    // black gives 1.05 / 0.05 = 21.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

double schemeContrastOn(std::uint32_t backgroundRgb)
{
    // The highest ratio possible, so any fixed ink can only lower it.
    double least = 21;
    const auto against = [&](const Ink& ink) {
        // System inks have no colour of their own to measure here.
        if (ink.kind == Ink::Kind::Fixed)
            least = std::min(least, contrastRatio(rgbOfBgr(ink.bbggrr), backgroundRgb));
    };
    for (const Primitive& p : resting()) {
        if (p.key.layer != Layer::Segment && p.key.layer != Layer::Mast && p.key.layer != Layer::Lamp)
            continue;
        against(p.stroke);
        // Other lamp fills are left out; their outlines still count.
        if (p.key.layer == Layer::Lamp && p.fill == fixedInk(bgr(LampColour::Unlit)))
            against(p.fill);
    }
    return least;
}

BoxF schemeArea()
{
    // Inverted extremes, so the first primitive sets all four edges.
    double left = 1e9, top = 1e9, right = -1e9, bottom = -1e9;
    for (const Primitive& p : resting()) {
        left = std::min(left, p.bounds.left);
        top = std::min(top, p.bounds.top);
        right = std::max(right, p.bounds.right());
        bottom = std::max(bottom, p.bounds.bottom());
    }
    // A margin of four pixels round the picture, within the client area.
    constexpr double kMargin = 4.0 * kUnitsPerPixel;
    left = std::max(0.0, left - kMargin);
    top = std::max(0.0, top - kMargin);
    right = std::min(double(kClientWidth), right + kMargin);
    bottom = std::min(double(kClientHeight), bottom + kMargin);
    // Width and height come from the clamped edges, so a cut margin shrinks the box instead of
    // shifting it.
    return {left, top, right - left, bottom - top};
}

}  // namespace lumenar
