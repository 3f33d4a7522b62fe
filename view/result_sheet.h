#pragma once
// The round's result sheet ("Результат"), decided once for both faces: shown in a panel and
// printed on one A4 sheet. The faces give the moments; the core formats them.
#include <cstdint>
#include <string>

#include "model/scheme_state.h"

namespace lumenar {

// The moments a round started (its first answer checked) and ended (its last), in seconds since
// 1970-01-01 00:00 of the local time (the face adds its time zone's offset); 0 where not yet.
struct RoundTimes {
    std::int64_t started = 0;
    std::int64_t ended = 0;
    friend constexpr bool operator==(const RoundTimes&, const RoundTimes&) = default;
};

// A moment as the sheet writes it: "18.12.2026 14:05".
std::string localDateTime(std::int64_t localSeconds);

// The sheet as HTML elements: the program's name and the sheet's title, the student's name and
// group, the start and the end, the kind of round, the variant and the length, the score and the
// tasks without mistakes, in an exam the rounds started anew, then every task answered with the
// student's answer, the right answer and its mark.
std::string resultSheetHtml(const SchemeState& s, RoundTimes times);

// Its buttons and its title, for the faces' panel.
std::string_view resultSheetTitle();
std::string_view resultPrintCaption();
std::string_view resultCloseCaption();

}  // namespace lumenar
