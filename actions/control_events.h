#pragma once
// Which event each control delivers: the one table both faces read, so that a click on a widget
// of the window and on an element of the page become the same event.
#include <array>
#include <optional>

#include "actions/event.h"
#include "model/controls.h"

namespace lumenar {

// `value`: what the event takes from the control at the moment of the click, not from the table:
// the number in the variant field and the place of the meaning picked in the list (a); the aspect
// picked from a signal's list (b, its stand-in's event).
struct ControlEvent {
    ControlId control;
    EventKind kind;
    int a = 0;
    bool takesValue = false;  // QuizVariant, QuizMeaning: a is the value; QuizAspect: b is the value
};

namespace detail {
// The option buttons and check boxes by their index, the six push buttons and fields, the stand-ins,
// the options of the round's length, "Зачёт", the student's two fields, "Результат", the list of
// meanings, the kinds' boxes, "По выбору тренажёра" and "Повторить ошибки".
inline constexpr std::size_t kControlEventCount =
    kRoute1Buttons.size() + kRoute2Buttons.size() + kRoute3Buttons.size() + kOptionBoxes.size() + 6 + kQuizSignals.size() +
    kQuizLengthButtons.size() + 4 + 1 + kQuizKindBoxes.size() + 2;
inline constexpr std::array<ControlEvent, kControlEventCount> kControlEventTable = [] {
    std::array<ControlEvent, kControlEventCount> all{};
    std::size_t n = 0;
    const auto addGroup = [&](const auto& ids, EventKind kind) {
        for (std::size_t i = 0; i < ids.size(); ++i)
            all[n++] = {ids[i], kind, static_cast<int>(i)};
    };
    addGroup(kRoute1Buttons, EventKind::Route1);
    addGroup(kRoute2Buttons, EventKind::Route2);
    addGroup(kRoute3Buttons, EventKind::Route3);
    addGroup(kOptionBoxes, EventKind::Option);
    all[n++] = {ControlId::Command1, EventKind::Command1};
    all[n++] = {ControlId::QuizToggle, EventKind::QuizToggle};
    all[n++] = {ControlId::QuizVariant, EventKind::QuizVariant, 0, true};
    all[n++] = {ControlId::QuizCheck, EventKind::QuizCheck};
    all[n++] = {ControlId::QuizNext, EventKind::QuizNext};
    all[n++] = {ControlId::Guide, EventKind::Guide, 1};
    for (std::size_t i = 0; i < kQuizSignals.size(); ++i)
        all[n++] = {kQuizSignals[i], EventKind::QuizAspect, static_cast<int>(i), true};
    addGroup(kQuizLengthButtons, EventKind::QuizLength);
    all[n++] = {ControlId::QuizExam, EventKind::QuizExam};
    all[n++] = {ControlId::QuizStudent, EventKind::QuizStudent, 0};
    all[n++] = {ControlId::QuizGroup, EventKind::QuizStudent, 1};
    all[n++] = {ControlId::QuizResult, EventKind::QuizResult, 1};
    all[n++] = {ControlId::QuizMeanings, EventKind::QuizMeaning, 0, true};
    addGroup(kQuizKindBoxes, EventKind::QuizKinds);
    all[n++] = {ControlId::QuizOrder, EventKind::QuizOrder};
    all[n++] = {ControlId::QuizMistakes, EventKind::QuizMistakes};
    if (n != all.size())
        lumenar::detail::outOfRange("every control that delivers an event has one row");
    return all;
}();
}  // namespace detail
inline constexpr const auto& kControlEvents = detail::kControlEventTable;

constexpr const ControlEvent* controlEventOf(ControlId id)
{
    for (const ControlEvent& row : kControlEvents)
        if (row.control == id)
            return &row;
    return nullptr;
}

// The event a click on the control delivers, with the value it takes; none for a control that
// delivers nothing (a label, a frame, the check's panel).
constexpr std::optional<Event> eventOf(ControlId id, int value = 0)
{
    const ControlEvent* row = controlEventOf(id);
    if (!row)
        return std::nullopt;
    if (!row->takesValue)
        return Event{row->kind, row->a};
    return row->kind == EventKind::QuizAspect ? Event{row->kind, row->a, value} : Event{row->kind, value};
}

}  // namespace lumenar
