/*
 * Derives what a control or a signal shows from a const SchemeState, so the answers follow the
 * state of the moment and nothing is remembered between calls. Visibility is the base:
 * controlEnabled asks controlVisible first, then for a control with an event lets deliverable
 * decide. Selection and captions are worked out separately and don't look at whether the control
 * is visible. The lists of options, the tooltip and the modal question are built afresh at each
 * call, so a face must ask again after every event.
 */
#include "view/control_state.h"

#include <algorithm>

#include "actions/control_events.h"
#include "model/hit_test.h"
#include "quiz/aspect_names.h"
#include "quiz/quiz.h"
#include "quiz/quiz_offers.h"
#include "texts/explanations.h"
#include "texts/guide_text.h"
#include "texts/quiz_texts.h"
#include "view/quiz_panel.h"

namespace lumenar {

namespace {

// Gives -1 when the id is not in the array. Callers test for that and then use the result on an
// array kept in the same order, so the order of the button arrays is part of the contract.
template <std::size_t N>
int indexIn(const std::array<ControlId, N>& ids, ControlId id)
{
    const auto at = std::find(ids.begin(), ids.end(), id);
    return at == ids.end() ? -1 : static_cast<int>(at - ids.begin());
}

}  // namespace

bool controlVisible(const SchemeState& s, ControlId id)
{
    if (indexIn(kQuizSignals, id) >= 0)
        return quizAspectChoiceOpen(s);
    switch (id) {
    // Info and QuizInfo need opposite values of quiz.active, so the two are never shown together.
    case ControlId::Info: return s.display.infoVisible && !s.quiz.active;
    // The list of meanings is an answer, not information: it shows whatever the display options.
    case ControlId::QuizInfo: return s.display.infoVisible && s.quiz.active && !quizMeaningChoiceOpen(s);
    case ControlId::QuizMeaningPrompt:
    case ControlId::QuizMeanings: return quizMeaningChoiceOpen(s);
    case ControlId::QuizToggle: return true;
    // Follows the offer of the mistakes rather than quiz.active, unlike the plain controls of the
    // check below.
    case ControlId::QuizMistakes: return quizMistakesOffered(s.quiz);
    case ControlId::QuizOrder:
    case ControlId::QuizKind0:
    case ControlId::QuizKind1:
    case ControlId::QuizKind2:
    case ControlId::QuizVariantLabel:
    case ControlId::QuizVariant:
    case ControlId::QuizLengthLabel:
    case ControlId::QuizLength0:
    case ControlId::QuizLength1:
    case ControlId::QuizLength2:
    case ControlId::QuizExam:
    case ControlId::QuizStudentLabel:
    case ControlId::QuizStudent:
    case ControlId::QuizGroupLabel:
    case ControlId::QuizGroup:
    case ControlId::QuizResult:
    case ControlId::QuizCheck:
    case ControlId::QuizNext:
    case ControlId::QuizStatus: return s.quiz.active;
    default: return true;
    }
}

bool controlEnabled(const SchemeState& s, ControlId id)
{
    // A hidden control is refused before any event is considered, so an event that could still be
    // delivered does not make a control out of sight take the focus.
    if (!controlVisible(s, id))
        return false;
    if (const ControlEvent* row = controlEventOf(id)) {
        switch (row->kind) {
        // Any number may be typed: the field takes one where the front door takes a variant there is.
        case EventKind::QuizVariant: return deliverable(s, *eventOf(id, kFirstVariant));
        // A stand-in offers its head's aspects, whichever is picked: the first of them stands for all.
        case EventKind::QuizAspect:
            return deliverable(s, *eventOf(id, static_cast<int>(aspectChoices(static_cast<SignalIndex>(row->a)).front().code)));
        default: return deliverable(s, *eventOf(id));
        }
    }
    // Reached only by controls without an event of their own: the frames of routes B and C take
    // their flag from the state, and whatever else is visible counts as enabled.
    switch (id) {
    case ControlId::RouteB: return s.routeBEnabled;
    case ControlId::RouteC: return s.routeCEnabled;
    default: return true;
    }
}

bool controlSelected(const SchemeState& s, ControlId id)
{
    // The place of a button in its array is also its place in the state: the third of
    // kRoute2Buttons reads s.Route2[2]. Reordering one without the other would mark the wrong
    // option.
    if (const int i = indexIn(kRoute1Buttons, id); i >= 0)
        return s.Route1[i].selected;
    if (const int i = indexIn(kRoute2Buttons, id); i >= 0)
        return s.Route2[i].selected;
    if (const int i = indexIn(kRoute3Buttons, id); i >= 0)
        return s.Route3[i].selected;
    if (const int i = indexIn(kOptionBoxes, id); i >= 0)
        return s.display.optionChecked[i];
    // The length is stored as a value, not as a place, so the button whose entry in kQuizLengths
    // equals it is the selected one; a length outside that table would select none.
    if (const int i = indexIn(kQuizLengthButtons, id); i >= 0)
        return kQuizLengths[i] == s.quiz.length;
    if (id == ControlId::QuizExam)
        return examSet(s.quiz);
    // An exam takes the variant's order whatever the box was set to.
    if (id == ControlId::QuizOrder)
        return s.quiz.order == RoundOrder::Trainer && !examSet(s.quiz);
    // The place of the box is cast straight to QuizKind, so the boxes must stand in the order of
    // the enumerators. The kinds are bits of one mask, which lets several boxes be ticked at once.
    if (const int i = indexIn(kQuizKindBoxes, id); i >= 0)
        return (s.quiz.kinds & kindBit(static_cast<QuizKind>(i))) != 0;
    if (controlToggles(id))
        return s.quiz.active;
    return false;
}

std::string controlText(const SchemeState& s, ControlId id)
{
    // Returns a string of its own in every case, since some texts are composed on the spot. Only
    // the texts that depend on the state have a case; the rest fall through to the fixed caption
    // of the controls' table.
    switch (id) {
    case ControlId::Route1_0: return std::string(s.route1Caption0);
    case ControlId::Heading: return std::string(s.Heading);
    case ControlId::Info: return std::string(s.Info);
    case ControlId::QuizToggle: return std::string(quizText(QuizText::Toggle));
    case ControlId::QuizVariantLabel: return std::string(quizText(QuizText::Variant));
    case ControlId::QuizLengthLabel: return std::string(quizText(QuizText::Length));
    case ControlId::QuizExam: return std::string(quizText(QuizText::Exam));
    case ControlId::QuizStudentLabel: return std::string(quizText(s.quiz.studentGiven ? QuizText::PlatformStudent : QuizText::Student));
    case ControlId::QuizGroupLabel: return std::string(quizText(QuizText::Group));
    case ControlId::QuizStudent: return s.quiz.student;
    case ControlId::QuizGroup: return s.quiz.group;
    case ControlId::QuizResult: return std::string(quizText(QuizText::Result));
    case ControlId::QuizOrder: return std::string(quizText(QuizText::Order));
    // Its caption counts the mistakes of a round over only: until then it says nothing, so that
    // no screen reader hears a hidden button's count change at every check.
    case ControlId::QuizMistakes: return quizMistakesOffered(s.quiz) ? mistakesCaption(s.quiz) : std::string();
    case ControlId::QuizKind0: return std::string(quizText(kKindCaptions[0]));
    case ControlId::QuizKind1: return std::string(quizText(kKindCaptions[1]));
    case ControlId::QuizKind2: return std::string(quizText(kKindCaptions[2]));
    case ControlId::QuizMeaningPrompt: return meaningQuestion(s.quiz);
    case ControlId::QuizCheck:
        // Outside an exam the caption stays the same. Within one it is Answer while the tasks go
        // on, and becomes Review once the round is over or is being looked through.
        return std::string(quizText(!s.quiz.exam                                            ? QuizText::Check
                                    : s.quiz.phase == QuizPhase::RoundOver || s.quiz.reviewing ? QuizText::Review
                                                                                            : QuizText::Answer));
    case ControlId::QuizNext: return std::string(quizNextCaption(s.quiz));
    // In an exam the score shows only at the end, in the summary.
    case ControlId::QuizStatus:
        return s.quiz.exam && s.quiz.phase != QuizPhase::RoundOver && !s.quiz.reviewing
                   ? quizTaskLine(s.quiz)
                                                                    : quizTaskLine(s.quiz) + "   " + quizScoreLine(s.quiz);
    case ControlId::QuizInfo: return infoPanelText(s);
    // While the question waits, the number asked for; "Нет" shows the round's own again.
    case ControlId::QuizVariant: return std::to_string(newRoundAsked(s.quiz) ? s.quiz.asked->variant : s.quiz.variant);
    case ControlId::Guide: return std::string(kGuideCaption);
    default: return std::string(control(id).caption);
    }
}

std::string_view signalDescription(const SchemeState& s, SignalIndex signal)
{
    const AspectCode aspect = s.aspect(signal);
    return s.quiz.active ? aspectName(signal, aspect) : aspectText(signal, aspect);
}

std::string choiceDescription(const SchemeState& s, SignalIndex signal)
{
    const AspectCode chosen = s.quiz.chosen[slot(signal)];
    // Unset means no choice yet, so it is caught here and gets a text of its own instead of being
    // looked up as an aspect.
    return chosen == AspectCode::Unset ? std::string(quizText(QuizText::NotChosen))
                                       : std::string(aspectName(signal, chosen));
}

std::vector<AspectOption> aspectOptions(const SchemeState& s, SignalIndex signal)
{
    std::vector<AspectOption> options;
    for (const AspectChoice& c : aspectChoices(signal))
        options.push_back({c.code, c.name, s.quiz.chosen[slot(signal)] == c.code});
    return options;
}

std::vector<MeaningOption> meaningOptions(const SchemeState& s)
{
    const QuizState& q = s.quiz;
    std::vector<MeaningOption> options;
    // The meanings belong to a task of this kind only, so for another kind the list is left empty
    // before q.meanings is read.
    if (q.kind != QuizKind::Meaning)
        return options;
    // The mark compares the meaning itself, not its place in the list, so it stays right whatever
    // order the variant puts the meanings in.
    for (int i = 0; i < meaningsCount(q); ++i)
        options.push_back({aspectMeaning(q.signal, q.meanings[i]), q.meaning == q.meanings[i]});
    return options;
}

std::string_view choiceTooltip() { return quizText(QuizText::ChooseTooltip); }

std::optional<Tooltip> tooltipAt(const SchemeState& s, Point p)
{
    const std::optional<SchemeHit> hit = hitTest(s, p);
    if (!hit)
        return std::nullopt;
    const int i = slot(hit->signal);
    // The same test picks the text here and the area below, so the tooltip is held exactly over
    // the element it describes: the designation's box, or the lamps' click area.
    const bool designation = hit->target == SchemeTarget::Designation;
    const std::string_view text = designation ? s.signalTooltips[i] : s.stateTooltips[i];
    // An element can be hit and still have nothing to say now; no tooltip is returned then, rather
    // than an empty one.
    if (text.empty())
        return std::nullopt;
    return Tooltip{text, designation ? kDesignations[i].box : kClickAreas[i]};
}

std::optional<Question> questionOf(const SchemeState& s)
{
    if (!newRoundAsked(s.quiz))
        return std::nullopt;
    // Only the wording depends on `leaving`. The answers are the same event for both questions,
    // with 1 for yes and 0 for no.
    return Question{quizText(s.quiz.leaving ? QuizText::LeaveQuestion : QuizText::NewRoundQuestion), quizText(QuizText::Yes), quizText(QuizText::No),
                    {EventKind::QuizAnswer, 1}, {EventKind::QuizAnswer, 0}};
}

std::optional<int> parseVariant(std::string_view typed)
{
    // Only the space character is trimmed; a tab is left in and refused by the digit test.
    while (!typed.empty() && typed.front() == ' ')
        typed.remove_prefix(1);
    while (!typed.empty() && typed.back() == ' ')
        typed.remove_suffix(1);
    // Counted after trimming, zeros included: " 07 " gives 7, while "007" is refused although its
    // value would fit. Two digits at most also keep the sum below from overflowing.
    if (typed.empty() || typed.size() > 2)
        return std::nullopt;
    int value = 0;
    for (char c : typed) {
        if (c < '0' || c > '9')
            return std::nullopt;
        value = value * 10 + (c - '0');
    }
    // Two digits can still make a number that is no variant: "00" passes the loop as 0 and is
    // turned away here.
    if (value < kFirstVariant || value > kLastVariant)
        return std::nullopt;
    return value;
}

Rect signalBox(SignalIndex signal)
{
    // The smallest rectangle round both boxes. A Rect is built from its corner and size, so left
    // and top are taken off the far edges: spans of 10 to 30 and 25 to 60 give left 10 and width
    // 50.
    const Rect& d = kDesignations[slot(signal)].box;
    const Rect& a = kClickAreas[slot(signal)];
    const int left = std::min(d.left, a.left), top = std::min(d.top, a.top);
    return {left, top, std::max(d.right(), a.right()) - left, std::max(d.bottom(), a.bottom()) - top};
}

}  // namespace lumenar
