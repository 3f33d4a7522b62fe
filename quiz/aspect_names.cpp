/*
 * Filters the shared aspect table by signal, pairing each matching code with its name; no match
 * gives an empty list.
 */
#include "quiz/aspect_names.h"

namespace lumenar {

std::vector<AspectChoice> aspectChoices(SignalIndex signal)
{
    std::vector<AspectChoice> choices;
    for (const AspectRule& rule : kAspectRules)
        if (rule.signal == signal)
            choices.push_back({rule.code, aspectName(signal, rule.code)});
    return choices;
}

}  // namespace lumenar
