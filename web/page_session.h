#pragma once
// The one session of the page, which every call of its script goes to, and how the answer to an
// event is written.
#include <array>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "view/round_log.h"
#include "view/session.h"

namespace lumenar::web {

inline Session session;

// The texts the script hands the core (web/input.js handIn): UTF-8, one after another from the
// start, as long as the longest the core takes at once, a kept check with a classroom's counts.
inline std::array<char, kKeptTextCapacity> input{};
static_assert(kKeptTextCapacity >= 2 * kRoundLogCapacity, "a platform's launch texts fit the input too");

// The texts of these lengths in the input, one after another; lengths beyond it stop the module
// with a reason that names the call.
std::vector<std::string_view> inputTexts(std::string_view call, std::initializer_list<int> lengths);

// An update as the page applies it: the record, the seven timers' commands, the changed areas and
// the primitives that touch them. Returns whether the event was delivered.
int writeUpdate(const Update& u);

}  // namespace lumenar::web
