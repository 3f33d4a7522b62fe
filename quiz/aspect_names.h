#pragma once
// The aspects a student can give a signal, named as the railway names them.
#include <string_view>
#include <vector>

#include "model/aspects.h"
#include "texts/explanation_texts.h"

namespace lumenar {

// The explanation of the aspect at this signal, or an empty view where the signal has none.
// (A loop rather than findRow: compared with nullptr in a constant expression, a pointer into the
// table is not a constant for GCC under the sanitizers.)
constexpr std::string_view explanationOf(SignalIndex signal, AspectCode code)
{
    for (const AspectText& row : kAspectTexts)
        if (row.signal == signal && row.code == code)
            return row.text;
    return {};
}

// The words of the aspect's explanation before its dash: "Два желтых огня, из них верхний
// мигающий". Empty where the signal has no explanation for the code.
constexpr std::string_view aspectName(SignalIndex signal, AspectCode code)
{
    const std::string_view text = explanationOf(signal, code);
    return text.substr(0, text.find(" - "));
}

// What the aspect means, the words after the dash: "разрешается движение с установленной
// скоростью; ...". Empty where the signal has no explanation for the code.
constexpr std::string_view aspectMeaning(SignalIndex signal, AspectCode code)
{
    const std::string_view text = explanationOf(signal, code);
    const std::size_t dash = text.find(" - ");
    return dash == std::string_view::npos ? std::string_view{} : text.substr(dash + 3);
}

// Every aspect a head can show has an explanation with a dash, and no two aspects of one head
// share a name or a meaning (else a what-it-means task would have two right answers).
static_assert([] {
    for (const AspectRule& rule : kAspectRules) {
        if (explanationOf(rule.signal, rule.code).find(" - ") == std::string_view::npos)
            return false;
        for (const AspectRule& other : kAspectRules)
            if (other.signal == rule.signal && other.code != rule.code &&
                (aspectName(other.signal, other.code) == aspectName(rule.signal, rule.code) ||
                 aspectMeaning(other.signal, other.code) == aspectMeaning(rule.signal, rule.code)))
                return false;
    }
    return true;
}(), "every aspect of a head has a name and a meaning of its own");

struct AspectChoice {
    AspectCode code;
    std::string_view name;
    friend constexpr bool operator==(const AspectChoice&, const AspectChoice&) = default;
};

// The aspects the signal's head can show, in the order of the aspect table (its closed aspect first).
std::vector<AspectChoice> aspectChoices(SignalIndex signal);

// Whether the signal's head can show the code.
constexpr bool canShow(SignalIndex signal, AspectCode code) { return findAspect(signal, code) != nullptr; }

}  // namespace lumenar
