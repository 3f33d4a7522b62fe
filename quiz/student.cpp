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

// The range the byte after a lead may take: narrower after E0 and F0 (no overlong forms), ED (no
// surrogates) and F4 (nothing beyond U+10FFFF).
bool secondFits(unsigned char lead, unsigned char second)
{
    switch (lead) {
    case 0xE0: return second >= 0xA0 && second <= 0xBF;
    case 0xED: return second >= 0x80 && second <= 0x9F;
    case 0xF0: return second >= 0x90 && second <= 0xBF;
    case 0xF4: return second >= 0x80 && second <= 0x8F;
    default: return continuation(second);
    }
}

// The code point of a whole sequence.
char32_t codePoint(std::string_view c)
{
    const auto b = [&](std::size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(c[i])); };
    switch (c.size()) {
    case 1: return b(0);
    case 2: return (b(0) & 0x1F) << 6 | (b(1) & 0x3F);
    case 3: return (b(0) & 0x0F) << 12 | (b(1) & 0x3F) << 6 | (b(2) & 0x3F);
    default: return (b(0) & 0x07) << 18 | (b(1) & 0x3F) << 12 | (b(2) & 0x3F) << 6 | (b(3) & 0x3F);
    }
}

// Characters a printed name must not hold: the controls, and the marks that turn the direction
// of the text (they could make one name read as another).
bool dropped(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F) || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
           (c >= 0x2066 && c <= 0x2069);
}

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
            whole = k == 1 ? secondFits(lead, static_cast<unsigned char>(typed[i + 1]))
                           : continuation(static_cast<unsigned char>(typed[i + k]));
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
        if (dropped(codePoint(character)))
            continue;
        if (space) {
            // A space is kept only where a character follows it within the length.
            if (characters + 1 == kStudentTextLength)
                break;
            out += ' ';
            ++characters;
            space = false;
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
    std::string& kept = field == 0 ? s.quiz.student : s.quiz.group;
    const std::string now = studentText(typed);
    // Another student: the count of exam rounds started anew is theirs from nothing.
    if (now != kept)
        s.quiz.restarts = 0;
    kept = now;
}

}  // namespace lumenar
