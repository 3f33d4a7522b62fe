#include "ui/paint_memo.h"

#include <algorithm>

#include <QPaintEngine>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace lumenar::ui {

namespace {
// A row is kept as stretches, each a header word (its length << 2 | its kind) and its values.
enum Stretch : std::uint32_t {
    Values = 0,  // the values one by one
    Repeat = 1,  // one value, repeated
    Keep = 2,    // the pixels as they were before the paint (no values)
};
constexpr int kLeastRepeat = 4;

const std::uint32_t* rowOf(const QImage& image, const QRect& area, int y)
{
    return reinterpret_cast<const std::uint32_t*>(image.constScanLine(area.top() + y)) + area.left();
}
}  // namespace

PixelRows::PixelRows(const QImage& image, const QRegion& region)
{
    for (const QRect& area : region)
        for (int y = 0; y < area.height(); ++y)
            add(rowOf(image, area, y), nullptr, area.width());
    words_.shrink_to_fit();
}

PixelRows::PixelRows(const QImage& image, const QRegion& region, const PixelRows& before)
{
    std::vector<std::uint32_t> was;  // one row of `before` at a time
    std::size_t at = 0;
    for (const QRect& area : region)
        for (int y = 0; y < area.height(); ++y) {
            was.resize(static_cast<std::size_t>(area.width()));
            before.rowInto(was.data(), area.width(), at);
            add(rowOf(image, area, y), was.data(), area.width());
        }
    words_.shrink_to_fit();
}

void PixelRows::rowInto(std::uint32_t* row, int width, std::size_t& at) const
{
    for (int x = 0; x < width;) {
        const std::uint32_t header = words_[at++];
        const int n = static_cast<int>(header >> 2);
        switch (header & 3U) {
        case Repeat: std::fill_n(row + x, n, words_[at++]); break;
        case Values:
            std::memcpy(row + x, &words_[at], static_cast<std::size_t>(n) * sizeof(std::uint32_t));
            at += static_cast<std::size_t>(n);
            break;
        default: break;
        }
        x += n;
    }
}

void PixelRows::add(const std::uint32_t* row, const std::uint32_t* base, int width)
{
    const auto kept = [&](int x) { return base != nullptr && row[x] == base[x]; };
    const auto repeated = [&](int x) {
        int n = 1;
        while (x + n < width && row[x + n] == row[x] && !kept(x + n))
            ++n;
        return n;
    };
    const auto header = [&](Stretch kind, int n) { words_.push_back(static_cast<std::uint32_t>(n) << 2 | kind); };
    for (int x = 0; x < width;) {
        if (kept(x)) {
            int n = 1;
            while (x + n < width && kept(x + n))
                ++n;
            header(Keep, n);
            x += n;
            continue;
        }
        int n = repeated(x);
        if (n >= kLeastRepeat) {
            header(Repeat, n);
            words_.push_back(row[x]);
            x += n;
            continue;
        }
        // Values one by one up to the next pixel kept or the next stretch long enough to repeat.
        const int start = x;
        x += n;
        while (x < width && !kept(x) && (n = repeated(x)) < kLeastRepeat)
            x += n;
        header(Values, x - start);
        words_.insert(words_.end(), row + start, row + x);
    }
}

bool PixelRows::sameAs(const QImage& image, const QRegion& region) const
{
    std::size_t at = 0;
    for (const QRect& area : region)
        for (int y = 0; y < area.height(); ++y) {
            const std::uint32_t* row = rowOf(image, area, y);
            for (int x = 0; x < area.width();) {
                const std::uint32_t header = words_[at++];
                const int n = static_cast<int>(header >> 2);
                switch (header & 3U) {
                case Repeat: {
                    const std::uint32_t value = words_[at++];
                    std::uint32_t differ = 0;  // no early way out: the loop is done a vector at a time
                    for (int i = 0; i < n; ++i)
                        differ |= row[x + i] ^ value;
                    if (differ != 0)
                        return false;
                    break;
                }
                case Values:
                    if (std::memcmp(row + x, &words_[at], static_cast<std::size_t>(n) * sizeof(std::uint32_t)) != 0)
                        return false;
                    at += static_cast<std::size_t>(n);
                    break;
                default: break;
                }
                x += n;
            }
        }
    return true;
}

void PixelRows::putInto(QImage& image, const QRegion& region) const
{
    std::size_t at = 0;
    image.bits();  // detached (it is not shared) before its rows are written
    for (const QRect& area : region)
        for (int y = 0; y < area.height(); ++y)
            rowInto(const_cast<std::uint32_t*>(rowOf(image, area, y)), area.width(), at);
}

MemoKey& MemoKey::operator<<(const QString& text)
{
    *this << text.size();
    bytes_.append(reinterpret_cast<const char*>(text.utf16()), static_cast<std::size_t>(text.size()) * sizeof(char16_t));
    return *this;
}

namespace {
// The image the widget's painting lands in and the pixels it can touch there, if the memo can
// keep them: the raster engine, 32-bit pixels, a scale and a shift, and the clip within the image.
struct Target {
    QImage* image = nullptr;
    QRegion area;
    QTransform transform;
    // What a painter handed down (a widget rendered by another's painter) may hold besides.
    double opacity = 1;
    int composition = 0;
    int hints = 0;
};

bool targetOf(QWidget* widget, Target& target)
{
    QPainter painter(widget);
    QPaintEngine* engine = painter.paintEngine();
    if (engine == nullptr || engine->type() != QPaintEngine::Raster || painter.hasClipping())
        return false;
    QPaintDevice* device = engine->paintDevice();
    if (device == nullptr || device->devType() != QInternal::Image)
        return false;
    auto* image = static_cast<QImage*>(device);
    if (image->depth() != 32 || !image->isDetached())
        return false;
    const QTransform transform = painter.deviceTransform();
    const QRegion clip = engine->systemClip();
    if (transform.type() > QTransform::TxScale || clip.isEmpty())
        return false;
    target = {image, clip & image->rect(), transform, painter.opacity(), painter.compositionMode(),
              static_cast<int>(painter.renderHints())};
    return !target.area.isEmpty();
}
}  // namespace

namespace {
bool used = true;
std::size_t held = 0;  // the bytes of every memo's pixels
}  // namespace

void PaintMemo::setUsed(bool use) { used = use; }

std::size_t PaintMemo::heldBytes() { return held; }

void PaintMemo::forget()
{
    key_.clear();
    before_ = {};
    after_ = {};
    note();
}

void PaintMemo::note()
{
    held -= counted_;
    counted_ = before_.bytes() + after_.bytes();
    held += counted_;
}

namespace {
// The reach in device pixels, where the scale and the shift take its rectangles to whole pixels
// (they stay as setRects takes them); else the whole widget.
QRegion deviceReach(const std::vector<QRect>& reach, const QTransform& transform)
{
    std::vector<QRect> device;
    device.reserve(reach.size());
    for (const QRect& r : reach) {
        const QRectF mapped = transform.mapRect(QRectF(r));
        const QRect whole = mapped.toRect();
        if (QRectF(whole) != mapped)
            return {};
        device.push_back(whole);
    }
    QRegion region;
    region.setRects(device.data(), static_cast<int>(device.size()));
    return region;
}
}  // namespace

void PaintMemo::paint(QWidget* widget, const QPaintEvent* event, const std::function<MemoKey()>& key,
                      const std::function<void()>& draw,
                      const std::vector<QRect>& reach)
{
    // Pixels repainted within the widget, not the whole of it, are what changed: no other paint
    // would find them the same.
    Target target;
    if (!used || event->rect() != widget->rect() || !targetOf(widget, target)) {
        draw();
        return;
    }
    if (!reach.empty())
        if (const QRegion device = deviceReach(reach, target.transform); !device.isEmpty())
            target.area &= device;
    MemoKey full = key();
    full << target.transform.m11() << target.transform.m22() << target.transform.dx() << target.transform.dy()
         << target.opacity << target.composition << target.hints;
    for (const QRect& r : target.area)
        full << r;
    QImage& image = *target.image;
    if (full.bytes() == key_ && target.area == area_ && image.format() == format_ && before_.sameAs(image, area_)) {
        after_.putInto(image, area_);
        return;
    }
    // A paint is kept from the second time on: one shown only once costs nothing more. (Two
    // keys of one hash would only have a paint kept sooner.)
    if (const std::size_t seen = std::hash<std::string>{}(full.bytes()); seen != seen_) {
        seen_ = seen;
        forget();
        draw();
        return;
    }
    before_ = PixelRows(image, target.area);
    key_.clear();  // until the paint is kept whole
    draw();
    after_ = PixelRows(image, target.area, before_);
    key_ = full.bytes();
    area_ = target.area;
    format_ = image.format();
    note();
}

PaintMemo::~PaintMemo() { forget(); }

}  // namespace lumenar::ui
