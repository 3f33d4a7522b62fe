#pragma once
// The buffer of numbers the page's script reads the module's answers from, and how the module stops
// when an answer does not fit or a call makes no sense: with a message the script can show, never
// by dropping what does not fit.
#include <algorithm>
#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace lumenar::web {

namespace detail {
inline std::array<char, 512> failureMessage{};
inline std::size_t failureLength = 0;
}  // namespace detail

// Why the module stopped, for the script to read after the trap.
inline const char* failureText() { return detail::failureMessage.data(); }
inline std::size_t failureSize() { return detail::failureLength; }

// Keeps the message and stops the module: the script's call ends in a RuntimeError.
[[noreturn]] inline void fail(std::string_view message)
{
    const std::size_t n = std::min(message.size(), detail::failureMessage.size() - 1);
    for (std::size_t i = 0; i < n; ++i)
        detail::failureMessage[i] = message[i];
    detail::failureMessage[n] = '\0';
    detail::failureLength = n;
    __builtin_trap();
}

template <std::size_t Capacity>
class OutBuffer {
public:
    void clear() { size_ = 0; }
    void put(double v)
    {
        if (size_ == data_.size())
            fail("the answer does not fit the module's buffer of " + std::to_string(Capacity) + " numbers");
        data_[size_++] = v;
    }
    const double* data() const { return data_.data(); }
    std::size_t size() const { return size_; }

private:
    std::array<double, Capacity> data_{};
    std::size_t size_ = 0;
};

}  // namespace lumenar::web
