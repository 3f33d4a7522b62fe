#include "view/control_texts.h"

#include "quiz/aspect_names.h"
#include "quiz/quiz_texts.h"
#include "quiz/quiz_view.h"

namespace lumenar {

std::string controlText(const SchemeState& s, ControlId id)
{
    switch (id) {
    case ControlId::Route1_0: return std::string(s.route1Caption0);
    case ControlId::Heading: return std::string(s.Heading);
    case ControlId::Info: return std::string(s.Info);
    case ControlId::QuizToggle: return std::string(quizText(QuizText::Toggle));
    case ControlId::QuizVariantLabel: return std::string(quizText(QuizText::Variant));
    case ControlId::QuizCheck: return std::string(quizText(QuizText::Check));
    case ControlId::QuizNext: return std::string(quizNextCaption(s.quiz));
    // The task and the score share one line, parted by three spaces.
    case ControlId::QuizStatus: return quizTaskLine(s.quiz) + "   " + quizScoreLine(s.quiz);
    case ControlId::QuizInfo: return infoPanelText(s);
    default: return std::string(control(id).caption);
    }
}

std::string quizSignalDescription(const SchemeState& s, SignalIndex signal)
{
    // The student's choice for the signal, not the aspect the signal shows.
    const AspectCode chosen = s.quiz.chosen[slot(signal)];
    return chosen == AspectCode::Unset ? std::string(quizText(QuizText::NotChosen))
                                       : std::string(aspectName(signal, chosen));
}

}  // namespace lumenar
