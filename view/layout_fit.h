#pragma once
// How a face fits the layout's client area into the room it has: the whole of it at one scale,
// its shape kept and centred, whatever is left over showing the window's ground. The window and
// the page scale the scheme and the controls together by the same rule, so a projector shows the
// one as it shows the other.
namespace lumenar {

struct LayoutFit {
    double scale = 1;  // face pixels per pixel of the layout at 96 dpi
    double left = 0;   // where the layout's top left corner lands, in face pixels
    double top = 0;
};

// The layout as large as fits into width × height face pixels.
LayoutFit fitLayout(double width, double height);

// The scale a window opens at on a screen with this much room: the layout's own size where it
// fits, smaller where it does not, never larger than its own size (the student enlarges it).
double openingScale(double roomWidth, double roomHeight);

}  // namespace lumenar
