#include "quiz/student.h"

namespace lumenar {

namespace {

// The length of the UTF-8 sequence a byte begins, or 0 where it begins none.
std::size_t sequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

}  // namespace

std::string studentText(std::string_view typed)
{
    std::string out;
    std::size_t characters = 0;
    bool space = false;
    for (std::size_t i = 0; i < typed.size() && characters < kStudentTextLength;) {
        const auto lead = static_cast<unsigned char>(typed[i]);
        const std::size_t n = sequenceLength(lead);
        bool whole = n > 0 && i + n <= typed.size();
        for (std::size_t k = 1; whole && k < n; ++k)
            whole = continuation(static_cast<unsigned char>(typed[i + k]));
        if (!whole) {
            ++i;
            continue;
        }
        const std::string_view character = typed.substr(i, n);
        i += n;
        if (n == 1 && (lead == ' ' || lead == '\t')) {
            space = !out.empty();
            continue;
        }
        if (n == 1 && (lead < 0x20 || lead == 0x7F))
            continue;
        if (space) {
            out += ' ';
            ++characters;
            space = false;
            if (characters == kStudentTextLength)
                break;
        }
        out += character;
        ++characters;
    }
    return out;
}

bool studentEditable(const SchemeState& s)
{
    return s.quiz.active && (s.quiz.round.answersGiven == 0 || s.quiz.phase == QuizPhase::RoundOver);
}

void setStudent(SchemeState& s, int field, std::string_view typed)
{
    (field == 0 ? s.quiz.student : s.quiz.group) = studentText(typed);
}

}  // namespace lumenar
