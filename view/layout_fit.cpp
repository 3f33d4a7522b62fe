/*
 * Takes the smaller of the two axis ratios as the one scale and splits each axis's leftover
 * evenly: in a room twice kWidth by kHeight the scale is 1 and left is half of kWidth.
 */
#include "view/layout_fit.h"

#include <algorithm>

#include "model/geometry.h"

namespace lumenar {

namespace {
constexpr double kWidth = kClientWidth / static_cast<double>(kUnitsPerPixel);
constexpr double kHeight = kClientHeight / static_cast<double>(kUnitsPerPixel);
}  // namespace

LayoutFit fitLayout(double width, double height)
{
    // A negative room gives scale 0, not a mirrored layout.
    const double scale = std::max(0.0, std::min(width / kWidth, height / kHeight));
    return {scale, (width - kWidth * scale) / 2, (height - kHeight * scale) / 2};
}

double openingScale(double roomWidth, double roomHeight) { return std::min(1.0, fitLayout(roomWidth, roomHeight).scale); }

}  // namespace lumenar
