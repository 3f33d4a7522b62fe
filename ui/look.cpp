#include "ui/look.h"

#include <deque>

#include <QStringList>

#include "model/colours.h"
#include "view/standard_palette.h"

namespace lumenar::ui {

QColor fromBgr(std::uint32_t bbggrr) { return QColor(redOf(bbggrr), greenOf(bbggrr), blueOf(bbggrr)); }

namespace {
// Which role of Qt's palette stands for each system colour. Window background and window text are
// one surface: the palette's base and its text.
QPalette::ColorRole roleOf(SystemColour colour)
{
    switch (colour) {
    case SystemColour::WindowBackground: return QPalette::Base;
    case SystemColour::WindowText: return QPalette::Text;
    case SystemColour::Highlight: return QPalette::Highlight;
    case SystemColour::ButtonFace: return QPalette::Button;
    case SystemColour::ButtonText: return QPalette::ButtonText;
    case SystemColour::DarkShadow: return QPalette::Shadow;
    }
    return QPalette::WindowText;
}
}  // namespace

QColor systemColour(const QPalette& palette, SystemColour colour, QPalette::ColorGroup group)
{
    return palette.color(group, roleOf(colour));
}

QPalette standardPalette()
{
    QPalette p;
    for (const SystemRgb& row : kStandardPalette) {
        p.setColor(QPalette::Active, roleOf(row.colour), QColor::fromRgb(row.active));
        p.setColor(QPalette::Inactive, roleOf(row.colour), QColor::fromRgb(row.active));
        p.setColor(QPalette::Disabled, roleOf(row.colour), QColor::fromRgb(row.disabled));
    }
    return p;
}

namespace {
// Debian has none of the drawing's faces; these have Cyrillic and close metrics. The heading takes
// the same family as the rest, which saves loading one more face at start-up.
// Liberation Sans and Mono share the widths of Arial and Courier New.
QStringList familiesFor(FontFace face)
{
    switch (face) {
    case FontFace::MsSansSerif: return {"Liberation Sans", "DejaVu Sans"};
    case FontFace::Tahoma: return {"Liberation Sans", "DejaVu Sans"};
    case FontFace::CourierNew: return {"Liberation Mono", "DejaVu Sans Mono"};
    }
    return {};
}
}  // namespace

namespace {
QFont makeFont(const FontSpec& spec)
{
    QFont font;
    font.setFamilies(familiesFor(spec.face));
    font.setStyleHint(spec.face == FontFace::CourierNew ? QFont::Monospace : QFont::SansSerif);
    font.setFixedPitch(spec.face == FontFace::CourierNew);
    font.setPixelSize(qRound(spec.points * 96.0 / 72.0));
    font.setBold(spec.bold);
    return font;
}
}  // namespace

const QFont& fontFor(const FontSpec& spec)
{
    struct Entry {
        FontSpec spec;
        QFont font;
    };
    static std::deque<Entry> cache;  // a deque keeps the references it hands out valid
    for (const Entry& e : cache)
        if (e.spec.face == spec.face && e.spec.points == spec.points && e.spec.bold == spec.bold)
            return e.font;
    cache.push_back({spec, makeFont(spec)});
    return cache.back().font;
}

QFont fontFor(const FontSpec& spec, double scale, int dpi)
{
    QFont font = fontFor(spec);
    if (scale != 1)
        font.setPointSizeF(font.pixelSize() * scale * 72.0 / dpi);
    return font;
}

}  // namespace lumenar::ui
