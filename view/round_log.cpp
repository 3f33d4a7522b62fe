/*
 * Keeps the events that shaped the running round and turns the round into one line of ASCII text
 * and back. note compares the states before and after an event and keeps a short log, without
 * replaced answers or withdrawn questions. roundText joins that log with the settings held in the
 * quiz state; parseRoundText checks such a line field by field and gives a record of settings and
 * events, or nothing if a part fails. The helpers that write and those that read come in pairs and
 * must change together.
 */
#include "view/round_log.h"

#include <algorithm>
#include <charconv>

#include "quiz/knowledge.h"
#include "quiz/quiz.h"
#include "quiz/round_plan.h"

namespace lumenar {

namespace {

// The letter that writes an event kind, for the kinds a round is made of; none for those that
// change nothing of it (they are not kept) or that a round's settings stand for.
std::optional<char> letterOf(EventKind kind)
{
    // Written texts hold these letters, so each must stay unique and keep its meaning. The switch
    // has no default, which lets a compiler warn about a kind left out.
    switch (kind) {
    case EventKind::Route1: return 'r';
    case EventKind::Route2: return 't';
    case EventKind::Route3: return 'd';
    case EventKind::QuizVariant: return 'v';
    case EventKind::QuizAspect: return 'a';
    case EventKind::QuizCheck: return 'c';
    case EventKind::QuizNext: return 'n';
    case EventKind::QuizAnswer: return 'y';
    case EventKind::QuizLength: return 'l';
    case EventKind::QuizExam: return 'x';
    case EventKind::QuizMeaning: return 'm';
    case EventKind::QuizKinds: return 'k';
    case EventKind::QuizToggle: return 'q';  // kept only as it asks before leaving
    case EventKind::QuizOrder: return 'o';
    case EventKind::QuizMistakes: return 'z';  // kept only as it asks
    case EventKind::Option:
    case EventKind::Designation:
    case EventKind::Lamps:
    case EventKind::Command1:
    case EventKind::Tick:
    case EventKind::QuizStudent:
    case EventKind::QuizResult:
    case EventKind::Guide: return std::nullopt;
    }
    return std::nullopt;
}

// Inverts letterOf by trying the kinds in turn, so there is no second table to keep in step. A
// kind without a letter gives nullopt, which never equals a char.
std::optional<EventKind> kindOfLetter(char letter)
{
    for (int k = 0; k < kEventKindCount; ++k)
        if (letterOf(static_cast<EventKind>(k)) == letter)
            return static_cast<EventKind>(k);
    return std::nullopt;
}

// True on the first task with nothing tallied, no pending answer and no new round asked about.
// note then empties the log, as the settings alone describe such a round.
bool freshRound(const QuizState& q)
{
    return q.active && q.task == 0 && q.phase == QuizPhase::Answering && q.round == QuizRound{} && !newRoundAsked(q) &&
           !pendingAnswers(q);
}

// What an answer answers: a signal of a which-aspects task, a step of a which-route task. A later
// answer to the same within one task takes the earlier one's place.
std::optional<int> answerSlot(Event e)
{
    // Signals take the slots from 0 by their index in e.a, and the route steps and the meaning
    // those from kSignalCount up, so the two groups stay apart. A kind without a slot ends note's
    // walk back.
    switch (e.kind) {
    case EventKind::QuizAspect: return e.a;
    case EventKind::Route1: return kSignalCount + 0;
    case EventKind::Route2: return kSignalCount + 1;
    case EventKind::Route3: return kSignalCount + 2;
    case EventKind::QuizMeaning: return kSignalCount + 3;
    default: return std::nullopt;
    }
}

// A text's bytes kept as they are where they are letters, digits, "-", "_" or ".", and as %XX
// otherwise, so that a group of any script reads back whole and the text stays ASCII.
bool keptAsIs(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
}
// Escapes the separators of the round's text along with other bytes, so split can cut the text
// before anything is decoded. ";" becomes %3B: 0x3B >> 4 is 3, and 0x3B & 15 is 11, the digit B.
std::string encoded(std::string_view text)
{
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        // Where char is signed, a byte above 127 would be negative without this cast, and its
        // shifted value would index kHex out of bounds.
        const auto c = static_cast<unsigned char>(ch);
        if (keptAsIs(c)) {
            out += ch;
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}
int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
// Stricter than usual percent-decoding: a raw byte outside the kept set, a lower-case hex digit or
// a cut-off escape fails the whole text.
std::optional<std::string> decoded(std::string_view text)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            if (!keptAsIs(static_cast<unsigned char>(text[i])))
                return std::nullopt;
            out += text[i];
            continue;
        }
        // Both digits must lie inside the text: "%4" has size 2 and fails at i = 0, while "%41"
        // has size 3 and passes.
        if (i + 2 >= text.size())
            return std::nullopt;
        const int high = hexDigit(text[i + 1]), low = hexDigit(text[i + 2]);
        if (high < 0 || low < 0)
            return std::nullopt;
        out += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return out;
}

// The whole text must be one number that is not negative and fits T: "12a", "-3", an empty text
// and an overflowing number give nullopt.
template <class T>
std::optional<T> number(std::string_view text)
{
    T value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || value < 0)
        return std::nullopt;
    return value;
}

// Gives one part more than there are separators, so an empty text yields one empty part and the
// result is never empty. For the last part at is npos, and substr cuts the oversized length at the
// text's end. The parts are views, valid only as long as the characters of text.
std::vector<std::string_view> split(std::string_view text, char separator)
{
    std::vector<std::string_view> parts;
    for (std::size_t from = 0;;) {
        const std::size_t at = text.find(separator, from);
        parts.push_back(text.substr(from, at - from));
        if (at == std::string_view::npos)
            return parts;
        from = at + 1;
    }
}

// What a student knows: each item as its box's digit and a letter for the rounds since it was
// asked; nothing at all where no item was ever asked.
std::string knowledgeText(const Knowledge& k)
{
    // One item that differs from ItemBox{} makes all of them be written, because knowledgeOf finds
    // items by their position.
    if (std::all_of(k.items.begin(), k.items.end(), [](const ItemBox& b) { return b == ItemBox{}; }))
        return {};
    std::string out;
    for (const ItemBox& b : k.items) {
        out += static_cast<char>('0' + b.box);
        out += static_cast<char>('a' + b.roundsSince);
    }
    return out;
}
// Reads two characters per item: "2d" is box 2 and, as 'd' - 'a' is 3, three rounds since. An
// empty text is valid and means that no item was asked; any other length than two per item fails.
std::optional<Knowledge> knowledgeOf(std::string_view text)
{
    Knowledge k;
    if (text.empty())
        return k;
    if (text.size() != 2 * k.items.size())
        return std::nullopt;
    for (std::size_t i = 0; i < k.items.size(); ++i) {
        const int box = text[2 * i] - '0', since = text[2 * i + 1] - 'a';
        if (box < 0 || box > kLastBox || since < 0 || since > kLongestWait)
            return std::nullopt;
        k.items[i] = {static_cast<std::uint8_t>(box), static_cast<std::uint8_t>(since)};
    }
    return k;
}

constexpr std::string_view kHexDigits = "0123456789ABCDEF";
// Two hex digits per item with no separator: item 26 becomes "1A", as 26 >> 4 is 1 and 26 & 15 is
// 10. parseRoundText reads it back as 1 * 16 + 10.
std::string planText(const std::vector<QuizItem>& plan)
{
    std::string out;
    for (QuizItem item : plan) {
        out += kHexDigits[item >> 4];
        out += kHexDigits[item & 15];
    }
    return out;
}

// A letter, then up to two numbers parted by a dot: "c" leaves both at 0, "a5" sets a alone,
// "a5.2" sets a and b. A dot with no number beside it, or a third number, fails.
std::optional<Event> eventOfText(std::string_view text)
{
    if (text.empty())
        return std::nullopt;
    const std::optional<EventKind> kind = kindOfLetter(text[0]);
    if (!kind)
        return std::nullopt;
    Event e{*kind, 0, 0};
    text.remove_prefix(1);
    if (text.empty())
        return e;
    const std::vector<std::string_view> values = split(text, '.');
    if (values.size() > 2)
        return std::nullopt;
    const std::optional<int> a = number<int>(values[0]);
    const std::optional<int> b = values.size() == 2 ? number<int>(values[1]) : std::optional<int>(0);
    if (!a || !b)
        return std::nullopt;
    e.a = *a;
    e.b = *b;
    return e;
}

}  // namespace

// Works by exclusion: the exempt fields are copied from a before the comparison, so another field
// that QuizState compares counts as part of the round unless it is exempted here too.
bool sameRound(const QuizState& a, const QuizState& b)
{
    QuizState quiet = b;
    quiet.notice = a.notice;
    quiet.resumedFrom = a.resumedFrom;
    quiet.attempt = a.attempt;  // the launch's, not the round's
    return a == quiet;
}

void RoundLog::note(const SchemeState& before, const SchemeState& after, Event e)
{
    // An event that changed nothing of the round is dropped first, so repeated clicks don't
    // lengthen the log. An inactive check passes on to the test below, which clears it.
    if (after.quiz.active && sameRound(before.quiz, after.quiz))
        return;
    if (!after.quiz.active || (mayStartRound(e.kind) && freshRound(after.quiz))) {
        events_.clear();
        return;
    }
    // roundText dereferences letterOf for each kept event, which this test makes valid.
    if (!letterOf(e.kind))
        return;
    // "Нет" to the question leaves the round as it was: the question and its answer go.
    if (e.kind == EventKind::QuizAnswer && e.a == 0 && !events_.empty()) {
        // Relies on the question being the last event kept.
        events_.pop_back();
        return;
    }
    if (const std::optional<int> slot = answerSlot(e)) {
        // Back through the task's answers, to the check or whatever else came before them.
        for (auto it = events_.rbegin(); it != events_.rend() && answerSlot(*it); ++it)
            if (answerSlot(*it) == slot) {
                // std::next(it).base() is the forward iterator to the element it points at. The
                // erase invalidates the loop's iterators, so the break must follow. With Route1
                // and Route3 logged, a new Route1 removes the old one and goes behind Route3.
                events_.erase(std::next(it).base());
                break;
            }
    }
    events_.push_back(e);
}

// The order of the fields must match the L3 letters in parseRoundText, which tests each field's
// first letter by its position.
std::string roundText(const SchemeState& s, const RoundLog& log, std::int64_t started, std::int64_t ended)
{
    const QuizState& q = s.quiz;
    const auto n = [](auto value) { return std::to_string(value); };
    std::string others;
    for (const KeptStudent& r : q.otherStudents) {
        if (!others.empty())
            others += '/';
        // encoded leaves no "/" or ":" in a name or group, so these can part the students and
        // their values.
        others.append(encoded(r.student)).append(1, ':').append(encoded(r.group)).append(1, ':').append(n(int{r.restarts}));
        others.append(1, ':').append(knowledgeText(r.knowledge));
    }
    // A name the platform gives is the platform's to keep.
    std::string text = "L3;v" + n(int{q.variant}) + ";l" + n(int{q.length}) + ";x" + (q.exam ? "1" : "0") + ";k" + n(int{q.kinds}) +
                       ";o" + (q.order == RoundOrder::Trainer ? "1" : "0") + ";r" + n(int{q.restarts}) + ";t" + n(started) + ";f" +
                       n(ended) + ";q" + (q.active ? "1" : "0") + ";n" + (q.studentGiven ? "" : encoded(q.student)) + ";g" +
                       encoded(q.group) + ";s" + others + ";p" + planText(q.plan) + ";m" + (q.examAfter ? "2" : q.mistakes ? "1" : "0") + ";w" +
                       knowledgeText(q.knowledge) + ";e";
    bool first = true;
    for (Event e : log.events()) {
        if (!first)
            text += ',';
        first = false;
        text += *letterOf(e.kind);
        // The first number is written even when it is 0 if a second follows, to hold its place: a
        // = 0 and b = 2 give ".2" after a "0", while two zeros leave the letter alone.
        if (e.a != 0 || e.b != 0)
            text += std::to_string(e.a);
        if (e.b != 0)
            text += '.' + std::to_string(e.b);
    }
    return text;
}

// Accepts three versions of the text and fills in what the older two lack. The record is built
// only once the settings have passed, and a bad plan, student or event still discards it.
std::optional<RoundRecord> parseRoundText(std::string_view text)
{
    const std::vector<std::string_view> fields = split(text, ';');
    // The fields in their order, by the version the text begins with.
    const std::string_view letters = fields[0] == "L3"   ? "Lvlxkortfqngspmwe"
                                     : fields[0] == "L2" ? "Lvlxkrtfqngse"
                                     : fields[0] == "L1" ? "Lvlxkrtge"
                                                         : "";
    if (letters.empty() || fields.size() != letters.size())
        return std::nullopt;
    for (std::size_t i = 0; i < fields.size(); ++i)
        if (fields[i].empty() || fields[i][0] != letters[i])
            return std::nullopt;
    // Finds a field by its letter, which works because no letter occurs twice in a version's list.
    // nullopt means that the version has no such field; an empty view means that it is there
    // without a value.
    const auto field = [&](char letter) -> std::optional<std::string_view> {
        const std::size_t at = letters.find(letter);
        if (at == std::string_view::npos)
            return std::nullopt;
        return fields[at].substr(1);
    };
    // The value for an absent field is the caller's choice: q counts as true and x and o as false,
    // whereas a field that is present but neither "0" nor "1" fails.
    const auto flag = [&](char letter, bool absent) -> std::optional<bool> {
        const std::optional<std::string_view> v = field(letter);
        if (!v)
            return absent;
        if (*v != "0" && *v != "1")
            return std::nullopt;
        return *v == "1";
    };
    const auto moment = [&](char letter) -> std::optional<std::int64_t> {
        const std::optional<std::string_view> v = field(letter);
        return v ? number<std::int64_t>(*v) : std::optional<std::int64_t>(0);
    };
    const auto textOf = [&](char letter) -> std::optional<std::string> {
        const std::optional<std::string_view> v = field(letter);
        return v ? decoded(*v) : std::optional<std::string>("");
    };
    // These four are dereferenced without a test because each version's list has them, as it has e
    // further down.
    const std::optional<int> variant = number<int>(*field('v')), length = number<int>(*field('l')), kinds = number<int>(*field('k')),
                             restarts = number<int>(*field('r'));
    const std::optional<std::int64_t> started = moment('t'), ended = moment('f');
    const std::optional<bool> exam = flag('x', false), active = flag('q', true), trainer = flag('o', false);
    const std::optional<int> mistakes = field('m') ? number<int>(*field('m')) : std::optional<int>(0);
    const std::optional<std::string> group = textOf('g'), student = textOf('n');
    const std::optional<std::string_view> knowledgeField = field('w');
    const std::optional<Knowledge> knowledge = knowledgeOf(knowledgeField.value_or(""));
    if (!variant || !length || !kinds || !restarts || !started || !ended || !exam || !active || !group || !student || *kinds == 0 ||
        *kinds > kAllQuizKinds || !trainer || !mistakes || *mistakes > 2 || !knowledge)
        return std::nullopt;
    RoundRecord r;
    // Knowledge is passed on only where the text has a w field, which tells a version without it
    // from a student never asked anything. Of the two mistakes flags, 1 sets the first and 2 sets
    // both.
    r.start = {*variant, *length, *exam, static_cast<std::uint8_t>(*kinds), *restarts, *group, *started, *ended, *active, *student, {},
               *trainer ? RoundOrder::Trainer : RoundOrder::Variant, {}, *mistakes > 0, *mistakes == 2,
               knowledgeField ? knowledge : std::nullopt};
    if (const std::string_view plan = field('p').value_or(""); !plan.empty()) {
        // An even length keeps plan[i + 1] inside the text.
        if (plan.size() % 2 != 0)
            return std::nullopt;
        for (std::size_t i = 0; i < plan.size(); i += 2) {
            const int high = hexDigit(plan[i]), low = hexDigit(plan[i + 1]);
            if (high < 0 || low < 0)
                return std::nullopt;
            r.start.plan.push_back(static_cast<QuizItem>(high * 16 + low));
        }
        if (!validPlan(r.start.plan))
            return std::nullopt;
    }
    if (const std::optional<std::string_view> others = field('s'); others && !others->empty())
        for (std::string_view item : split(*others, '/')) {
            // An earlier program's student is a count alone, never 0.
            const std::vector<std::string_view> parts = split(item, ':');
            if (parts.size() != 3 && parts.size() != 4)
                return std::nullopt;
            const std::optional<std::string> name = decoded(parts[0]), groupOf = decoded(parts[1]);
            const std::optional<int> count = number<int>(parts[2]);
            const std::optional<Knowledge> known = knowledgeOf(parts.size() == 4 ? parts[3] : "");
            // The upper bound keeps the cast to std::uint8_t below from wrapping.
            if (!name || !groupOf || !count || !known || *count < (parts.size() == 3 ? 1 : 0) || *count > 255)
                return std::nullopt;
            r.start.others.push_back({*name, *groupOf, static_cast<std::uint8_t>(*count), *known});
        }
    // A round without events must skip the loop: split would give one empty item, which
    // eventOfText refuses, and the whole text would fail.
    if (const std::string_view events = *field('e'); !events.empty())
        for (std::string_view item : split(events, ',')) {
            const std::optional<Event> e = eventOfText(item);
            if (!e)
                return std::nullopt;
            r.events.push_back(*e);
        }
    return r;
}

}  // namespace lumenar
