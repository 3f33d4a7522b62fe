#pragma once
// What a lookup of the constant tables does with an index or a key that does not exist.
namespace lumenar::detail {

// Deliberately not constexpr: reached while a constant is evaluated, the call makes a compile error
// of the bad index; reached at run time, it ends the program. (The browser build has no exceptions.)
[[noreturn]] void outOfRange(const char* what);

}  // namespace lumenar::detail
