#pragma once
// A widget's last paint kept as the pixels it found and the pixels it left: when the widget is
// painted again with the same inputs over the same pixels, the pixels it left are put back instead
// of drawing it anew. Drawing is a function of what the widget shows (its key), of the device's
// scale and position and of the pixels beneath, so the pixels put back are exactly those the
// drawing would make. Only the pixels within the paint's clip are compared and kept. A paint is
// kept when the whole widget is painted a second time with the same key, and only where painting
// goes into an image of 32-bit pixels through Qt's raster engine under a scale and a shift;
// anywhere else (a printer, a turned painter) the widget draws as usual.
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>

class QPaintEvent;
class QWidget;

namespace lumenar::ui {

// The 32-bit pixels of a region of an image kept row by row, a stretch of one value as one word
// (the window's grounds are mostly such stretches), and, where pixels were copied before, the
// pixels that still are the same as the copy's as nothing at all.
class PixelRows {
public:
    PixelRows() = default;
    explicit PixelRows(const QImage& image, const QRegion& region);
    // The pixels of the region, but those the same as in `before` (of the same region): putInto
    // leaves those as they are.
    PixelRows(const QImage& image, const QRegion& region, const PixelRows& before);
    bool sameAs(const QImage& image, const QRegion& region) const;
    void putInto(QImage& image, const QRegion& region) const;
    std::size_t bytes() const { return words_.size() * sizeof(std::uint32_t); }

private:
    void add(const std::uint32_t* row, const std::uint32_t* before, int width);
    // One row, from the word at `at` on (and `at` past it); pixels left as they were not written.
    void rowInto(std::uint32_t* row, int width, std::size_t& at) const;

    std::vector<std::uint32_t> words_;
};

// What a widget shows, as bytes: two keys are equal only if every input of the drawing is.
class MemoKey {
public:
    template <class T>
        requires std::is_trivially_copyable_v<T>
    MemoKey& operator<<(const T& value)
    {
        const auto* bytes = reinterpret_cast<const char*>(&value);
        bytes_.append(bytes, sizeof value);
        return *this;
    }
    MemoKey& operator<<(const QString& text);
    MemoKey& operator<<(const QRect& rect) { return *this << rect.left() << rect.top() << rect.width() << rect.height(); }
    MemoKey& operator<<(const QSize& size) { return *this << size.width() << size.height(); }
    const std::string& bytes() const { return bytes_; }

private:
    std::string bytes_;
};

class PaintMemo {
public:
    PaintMemo() = default;
    PaintMemo(const PaintMemo&) = delete;
    PaintMemo& operator=(const PaintMemo&) = delete;
    ~PaintMemo();

    // Paints the widget by `draw` (its own painting), or puts back what the same drawing left
    // last time over the same pixels. Call from the widget's paintEvent; only a paint of the
    // whole widget is kept, and `key` is made only for such a paint.
    // `reach`, if given, holds every pixel the drawing can change (the widget's own coordinates, in
    // rectangles as QRegion::setRects takes them): only those are compared and kept.
    void paint(QWidget* widget, const QPaintEvent* event, const std::function<MemoKey()>& key,
               const std::function<void()>& draw,
               const std::vector<QRect>& reach = {});
    // The memory all memos hold for their pixels, for the benchmarks.
    static std::size_t heldBytes();
    // Whether memos are used at all (they are): the window's test paints without them to compare.
    static void setUsed(bool used);

private:
    void forget();
    void note();  // brings heldBytes up to date

    std::size_t seen_ = 0;  // the hash of the key of the last whole paint
    std::string key_;   // the key of the paint kept
    std::size_t counted_ = 0;
    QRegion area_;
    QImage::Format format_ = QImage::Format_Invalid;
    PixelRows before_;
    PixelRows after_;
};

}  // namespace lumenar::ui
