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

// The sheet as HTML elements, as its panel shows it: the student's name and group, the start and
// the end, the kind of round, the variant, the length and the kinds, the score with its share in
// per cent and in an exam the verdict against the pass mark (or, while the round goes on, how far it
// is), then every task answered with its mark first, then lines for the teacher's mark and signature.
std::string resultSheetHtml(const SchemeState& s, RoundTimes times);

// The same sheet on A4 pages in portrait, as both faces print it: the program's name and the title
// on the first, the student, the group and "стр. N из M" at the head of every page, each page
// after the first begun by a page break, and no task split between two pages.
std::string printedSheetHtml(const SchemeState& s, RoundTimes times);

// The name a printed sheet is offered under: "Результат — Петрова Анна — 2027-01-02.pdf", the day
// the round ended (or began; none before its first answer).
std::string resultSheetFileName(const SchemeState& s, RoundTimes times);

// The sheet's look, by the classes its HTML names, as a style sheet both faces apply to it on
// screen and on paper.
std::string_view resultSheetStyle();

// Its buttons and its title, for the faces' panel.
std::string_view resultSheetTitle();
std::string_view resultPrintCaption();
std::string_view resultCloseCaption();

}  // namespace lumenar
