#pragma once
// The student's name and group, as the knowledge check keeps them for the round's result.
#include <cstddef>
#include <string>
#include <string_view>

#include "model/scheme_state.h"

namespace lumenar {

// A field takes at most this many characters.
inline constexpr std::size_t kStudentTextLength = 60;

// What is kept of a text typed into a field: a tab or a line end made a space, the control and
// format characters and the line and paragraph separators taken out, each run of spaces made
// one, trimmed, and cut after kStudentTextLength characters. UTF-8 is kept whole: a byte that
// begins no character, or a character cut short, is dropped.
std::string studentText(std::string_view typed);

// Whether the name and the group may change now: in the check, between rounds (before a round's
// first answer, or after its last task).
bool studentEditable(const SchemeState& s);

// Whether a field takes the text: any, but that an exam with answers given keeps a name (its
// result must name its student).
bool studentAccepted(const SchemeState& s, int field, std::string_view typed);

// The name (field 0) or the group (field 1) as typed. The count of exam rounds started anew and
// what the student knows are the student's: another name or group brings back those that one
// had (none if new).
void setStudent(SchemeState& s, int field, std::string_view typed);

}  // namespace lumenar
