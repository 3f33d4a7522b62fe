#pragma once
// The three steps of a route: where the train comes from, the main track that receives it and the
// line track it departs onto.
#include <cstdint>

namespace lumenar {

// Where the train comes from: the index of the selected Route1 button.
enum class Start : std::uint8_t { None = 0, Line1 = 1, Line2 = 2 };
// The main track that receives the train: the Route2 index + 1, None before the first reception.
enum class Track : std::uint8_t { None = 0, I = 1, II = 2, III = 3 };
// The line track the train departs onto: the index of the selected Route3 button.
enum class Departure : std::uint8_t { None = 0, Line1 = 1, Line2 = 2, Line3 = 3 };

}  // namespace lumenar
