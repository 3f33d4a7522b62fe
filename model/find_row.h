#pragma once
// The one way the handlers look a row up in a constant table.
#include <iterator>

namespace lumenar {

// The first row the predicate accepts, or nullptr.
template <class Table, class Matches>
constexpr auto findRow(const Table& table, Matches matches) -> decltype(&*std::begin(table))
{
    for (const auto& row : table)
        if (matches(row))
            return &row;
    return nullptr;
}

}  // namespace lumenar
