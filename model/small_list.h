/*
 * Holds up to Capacity items inside the object itself; the constructor fills it, size_ then bounds
 * iteration and contains, and no method adds items later.
 */
#pragma once
// A short list of fixed capacity that can live in constexpr tables.
#include <array>
#include <cstddef>
#include <initializer_list>

#include "model/out_of_range.h"

namespace lumenar {

template <class T, std::size_t Capacity>
class SmallList {
public:
    constexpr SmallList() = default;
    constexpr SmallList(std::initializer_list<T> items)
    {
        for (const T& item : items) {
            // Tested before the write: with Capacity 2, a third item finds size_ at 2 and calls
            // outOfRange before items_[2] is touched.
            if (size_ == Capacity)
                detail::outOfRange("SmallList: too many items");  // a compile error in a constexpr table
            items_[size_++] = item;
        }
    }

    constexpr const T* begin() const { return items_.data(); }
    constexpr const T* end() const { return items_.data() + size_; }
    constexpr std::size_t size() const { return size_; }
    constexpr bool empty() const { return size_ == 0; }
    // Not checked against size_: an unused slot below Capacity yields a value-initialised T, as
    // front() does on an empty list.
    constexpr const T& operator[](std::size_t i) const { return items_[i]; }
    constexpr const T& front() const { return items_[0]; }

    constexpr bool contains(const T& value) const
    {
        for (const T& item : *this)
            if (item == value)
                return true;
        return false;
    }

private:
    std::array<T, Capacity> items_{};
    std::size_t size_ = 0;
};

}  // namespace lumenar
