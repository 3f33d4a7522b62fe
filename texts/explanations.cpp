/*
 * Answers three kinds of click by writing a ready text to the information panel; only the aspect's
 * meaning needs a search, by signal and current code.
 */
#include "texts/explanations.h"

#include "model/find_row.h"
#include "texts/explanation_texts.h"

namespace lumenar {

std::string_view aspectText(SignalIndex signal, AspectCode code)
{
    const AspectText* row = findRow(kAspectTexts, [&](const AspectText& r) { return r.signal == signal && r.code == code; });
    return row ? row->text : std::string_view{};
}

// The index must be 0 to 5, since it subscripts the table unchecked.
void Signal_Click(SchemeState& s, int index)
{
    if (s.checked(DisplayOption::Option2))
        s.Info = kDesignationTexts[index];
}

void State_Click(SchemeState& s, int index)
{
    const auto signal = static_cast<SignalIndex>(index);
    // With no text for the code, the panel keeps what it showed before.
    if (std::string_view text = aspectText(signal, s.aspect(signal)); !text.empty())
        s.Info = text;
}

void Command1_Click(SchemeState& s) { s.Info = kAboutText; }

}  // namespace lumenar
