#include "quiz/student.h"

#include <algorithm>
#include <array>

#include "quiz/knowledge.h"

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

// Characters a printed name must not hold: the controls, the format characters (Unicode's Cf:
// zero-width spaces and joiners, the soft hyphen, the byte order mark, the marks that turn the
// direction of the text, which could make one name read as another) and the line and paragraph
// separators (Zl, Zp), which would start a line of their own on the sheet.
struct CodeRange {
    char32_t first;
    char32_t last;
};
inline constexpr std::array<CodeRange, 22> kDropped = {{
    {0x0000, 0x001F}, {0x007F, 0x009F}, {0x00AD, 0x00AD}, {0x0600, 0x0605}, {0x061C, 0x061C}, {0x06DD, 0x06DD},
    {0x070F, 0x070F}, {0x0890, 0x0891}, {0x08E2, 0x08E2}, {0x180E, 0x180E}, {0x200B, 0x200F}, {0x2028, 0x202E},
    {0x2060, 0x2064}, {0x2066, 0x206F}, {0xFEFF, 0xFEFF}, {0xFFF9, 0xFFFB}, {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE007F},
}};

bool dropped(char32_t c)
{
    return std::any_of(kDropped.begin(), kDropped.end(), [c](CodeRange r) { return c >= r.first && c <= r.last; });
}

// The characters that part words as a space does: a tab, a line end, a page break.
bool spacing(char32_t c) { return c == ' ' || (c >= '\t' && c <= '\r') || c == 0x85; }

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
        const char32_t c = codePoint(character);
        if (spacing(c)) {
            space = !out.empty();
            continue;
        }
        if (dropped(c))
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

bool studentAccepted(const SchemeState& s, int field, std::string_view typed)
{
    return field != 0 || !(s.quiz.exam && s.quiz.round.answersGiven > 0) || !studentText(typed).empty();
}

void setStudent(SchemeState& s, int field, std::string_view typed)
{
    QuizState& q = s.quiz;
    std::string now = studentText(typed);
    if (now == (field == 0 ? q.student : q.group))
        return;
    // Another student: the count of exam rounds started anew and what they know go with the one
    // named so far, and the one named now has their own again, if any.
    std::vector<KeptStudent>& others = q.otherStudents;
    if (q.restarts > 0 || !knowsNothing(q.knowledge)) {
        others.push_back({q.student, q.group, q.restarts, q.knowledge});
        if (others.size() > kKeptStudents)
            others.erase(others.begin());
    }
    (field == 0 ? q.student : q.group) = std::move(now);
    q.restarts = 0;
    q.knowledge = {};
    const auto theirs = std::find_if(others.begin(), others.end(),
                                     [&](const KeptStudent& r) { return r.student == q.student && r.group == q.group; });
    if (theirs != others.end()) {
        q.restarts = theirs->restarts;
        q.knowledge = theirs->knowledge;
        others.erase(theirs);
    }
}

}  // namespace lumenar
