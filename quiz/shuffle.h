#pragma once
// The check's own shuffling: written out here so that no library's generator can change the orders
// a variant gives, on any machine.
#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace lumenar {

// A 32-bit linear congruential generator with the constants of Numerical Recipes; its high half
// is the number drawn.
class Generator {
public:
    explicit Generator(std::uint32_t seed) : state_(seed) {}
    std::uint32_t below(std::uint32_t bound)
    {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 16) % bound;
    }

private:
    std::uint32_t state_;
};

// Fisher-Yates over the first `count` items: position i takes one of the items not yet placed.
template <typename Items>
void shuffle(Items& items, std::size_t count, Generator generator)
{
    for (std::size_t i = count; i-- > 1;)
        std::swap(items[i], items[generator.below(static_cast<std::uint32_t>(i + 1))]);
}

// The seeds spread neighbouring variants far apart, and the orders of routes, of aspects and of
// the meanings offered apart from each other.
constexpr std::uint32_t seedOf(int variant, std::uint32_t multiplier, int salt = 0)
{
    return static_cast<std::uint32_t>(variant) * multiplier + static_cast<std::uint32_t>(salt) * 40503u;
}

}  // namespace lumenar
