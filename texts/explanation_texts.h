/*
 * Holds the wording the trainer gives out about a signal's purpose, its current aspect and the
 * program itself, as compile-time constants. Purpose texts are picked by position alone, so their
 * order must follow SignalIndex; meanings are found by searching kAspectTexts for a signal and
 * code together. The pair is needed because one code can read differently at different signals: YY
 * has one text for N and another for ND. The views point at string literals, so they stay valid
 * for the whole run.
 */
#pragma once
// What the trainer says when a signal's designation, its lamps or the "Инфо" button is clicked.
#include <array>
#include <string_view>

#include "model/aspects.h"
#include "model/ids.h"

namespace lumenar {

// What each signal is for, by SignalIndex.
inline constexpr std::array<std::string_view, kSignalCount> kDesignationTexts = {
    // 1
    "Проходной (предвходной) светофор 1 для поездов, следующих по первому пути перегона в нечетном (правильном) направлении.",
    // Н
    "Входной светофор Н для приема на пути станции поездов, следующих по первому пути в нечетном (правильном) направлении.",
    // НД
    "Входной светофор НД для приема на пути станции поездов, следующих по второму пути в нечетном (неправильном) направлении.",
    // НII
    "Выходной светофор НII для отправления со второго главного пути станции поездов, следующих в нечетном направлении.",
    // НI
    "Выходной светофор НI для отправления с первого главного пути станции поездов, следующих в нечетном направлении.",
    // НIII
    "Выходной светофор НIII для отправления с третьего главного пути станции поездов, следующих в нечетном направлении.",
};

// Aspect meanings; one text can serve several signals.
inline constexpr std::string_view kMeaningRed =
    "Один красный огонь - стой! Запрещается проезжать сигнал.";
// Says only that the next signal is closed. kEntrance_Y, for the same code at N, also sends the
// train onto the main track, so the two are not interchangeable.
inline constexpr std::string_view kPreEntrance_Y =
    "Один желтый огонь - разрешается движение с готовностью остановиться; следующий светофор закрыт.";
// Promises two or more free block sections ahead, as kExit_G does; kEntrance_G speaks of the next
// signal being open instead.
inline constexpr std::string_view kPreEntrance_G =
    "Один зеленый огонь - разрешается движение с установленной скоростью; впереди свободны два или более блок-участка.";
// Announces a side track beyond the entrance signal, while kEntrance_FY keeps the train on the
// main track: the same code with opposite routes.
inline constexpr std::string_view kPreEntrance_FY =
    "Один желтый мигающий огонь - разрешается движение с установленной скоростью; входной светофор открыт и требует проследования его с уменьшенной скоростью; поезд принимается на боковой железнодорожный путь станции.";
// The 80 km/h is the limit that kEntrance_FYYS and kEntrance_FGYS give at the entrance signal
// itself, so a change of the figure concerns these texts together.
inline constexpr std::string_view kPreEntrance_FG =
    "Один зеленый мигающий огонь - разрешается движение с установленной скоростью; входной светофор открыт и требует проследования его со скоростью не более 80 км/ч; поезд принимается на боковой железнодорожный путь станции.";
// The three single-light texts, this one and the next two, take the train onto the main track;
// they differ in speed and in the state of the next signal.
inline constexpr std::string_view kEntrance_Y =
    "Один желтый огонь - разрешается поезду следовать на железнодорожную станцию по главному железнодорожному пути с готовностью остановиться; следующий светофор (маршрутный или выходной) закрыт.";
// The next signal is open with no speed condition, which is what sets this apart from
// kEntrance_FY.
inline constexpr std::string_view kEntrance_G =
    "Один зеленый огонь - разрешается поезду следовать на железнодорожную станцию по главному железнодорожному пути с установленной скоростью; следующий светофор (маршрутный или выходной) открыт.";
// Full speed holds only up to the next signal, which is open but must be passed at reduced speed.
inline constexpr std::string_view kEntrance_FY =
    "Один желтый мигающий огонь - разрешается поезду следовать на железнодорожную станцию по главному железнодорожному пути с установленной скоростью; следующий светофор (маршрутный или выходной) открыт и требует проследования его с уменьшенной скоростью.";
// From here to kEntrance_FGYS the train goes onto a side track. This text names no figure for the
// reduced speed; those with the green strip do.
inline constexpr std::string_view kEntrance_YY =
    "Два желтых огня - разрешается поезду следовать на железнодорожную станцию с уменьшенной скоростью на боковой железнодорожный путь и готовностью остановиться; следующий светофор закрыт.";
// Only the upper light differs from kEntrance_YY: flashing, it says that the next signal is open,
// so the readiness to stop is dropped.
inline constexpr std::string_view kEntrance_FYY =
    "Два желтых огня, из них верхний мигающий - разрешается поезду следовать на железнодорожную станцию с уменьшенной скоростью на боковой железнодорожный путь; следующий светофор (маршрутный или выходной) открыт.";
// With the strip the limit becomes a number, 60 km/h, but the next signal is still closed and the
// train must be ready to stop.
inline constexpr std::string_view kEntrance_YYS =
    "Два желтых огня и одна зеленая светящаяся полоса - разрешается поезду следовать на железнодорожную станцию со скоростью не более 60 км/ч на боковой железнодорожный путь и готовностью остановиться; следующий светофор закрыт.";
// Against kEntrance_YYS the flashing light changes two things at once: the limit rises from 60 to
// 80 km/h and the next signal is open.
inline constexpr std::string_view kEntrance_FYYS =
    "Два желтых огня, из них верхний мигающий, и одна зеленая светящаяся полоса - разрешается поезду следовать на железнодорожную станцию со скоростью не более 80 км/ч на боковой железнодорожный путь; следующий светофор открыт и требует проследования с уменьшенной скоростью.";
// The figure 80 stands here twice with different meanings: first for entering the station, then
// for passing the next signal.
inline constexpr std::string_view kEntrance_FGYS =
    "Один зеленый мигающий и один желтый огни и одна зеленая светящаяся полоса - разрешается поезду следовать на железнодорожную станцию со скоростью не более 80 км/ч на боковой железнодорожный путь; следующий светофор открыт и требует проследования его со скоростью не более 80 км/ч.";
// Names neither a main nor a side track, and lets the train stop at a limit post as well as at a
// signal, which kEntrance_YY does not.
inline constexpr std::string_view kEntranceND_YY =
    "Два желтых огня - разрешается поезду следовать на железнодорожную станцию с уменьшенной скоростью и готовностью остановиться у следующего выходного (маршрутного) светофора или предельного столбика.";
// Used by NI and NIII; NII has no row for this code, so a green there would go unexplained.
inline constexpr std::string_view kExit_G =
    "Один зеленый огонь - разрешается поезду отправиться с железнодорожной станции и следовать с установленной скоростью; впереди свободны два или более блок-участка.";
// Shared by the three exit signals, so the wording must stay true for each and name no track.
inline constexpr std::string_view kExit_FYY =
    "Два желтых огня, из них верхний мигающий - разрешается поезду отправиться с железнодорожной станции с уменьшенной скоростью; поезд следует с отклонением по стрелочному переводу; следующий светофор открыт.";
// Also shared by the three exit signals; beyond the station the driver is guided by the cab
// signal.
inline constexpr std::string_view kExit_FYW =
    "Один желтый мигающий и один лунно-белый огни - разрешается поезду отправиться с железнодорожной станции и далее следовать по неправильному железнодорожному пути по показаниям локомотивного светофора.";

// One row of the lookup. Signal and code together form the key, so a pair belongs in one row only.
struct AspectText {
    SignalIndex signal;
    AspectCode code;
    // Must not be empty: State_Click takes an empty view to mean that there is nothing to explain.
    std::string_view text;
};

// Every (signal, code) that has a text; a code a signal has no text for is not explained.
namespace tables {
using enum AspectCode;
// clang-format off
inline constexpr std::array<AspectText, 27> kAspectTexts = {{
    {SignalIndex::Pre1,  R,     kMeaningRed},
    {SignalIndex::Pre1,  Y,     kPreEntrance_Y},
    {SignalIndex::Pre1,  G,     kPreEntrance_G},
    {SignalIndex::Pre1,  FY,    kPreEntrance_FY},
    {SignalIndex::Pre1,  FG,    kPreEntrance_FG},
    {SignalIndex::N,     R,     kMeaningRed},
    {SignalIndex::N,     Y,     kEntrance_Y},
    {SignalIndex::N,     G,     kEntrance_G},
    {SignalIndex::N,     FY,    kEntrance_FY},
    {SignalIndex::N,     YY,    kEntrance_YY},
    {SignalIndex::N,     FYY,   kEntrance_FYY},
    {SignalIndex::N,     YYS,   kEntrance_YYS},
    {SignalIndex::N,     FYYS,  kEntrance_FYYS},
    {SignalIndex::N,     FGYS,  kEntrance_FGYS},
    {SignalIndex::ND,    R,     kMeaningRed},
    {SignalIndex::ND,    YY,    kEntranceND_YY},
    {SignalIndex::NII,   R,     kMeaningRed},
    {SignalIndex::NII,   FYY,   kExit_FYY},
    {SignalIndex::NII,   FYW,   kExit_FYW},
    {SignalIndex::NI,    R,     kMeaningRed},
    {SignalIndex::NI,    G,     kExit_G},
    {SignalIndex::NI,    FYY,   kExit_FYY},
    {SignalIndex::NI,    FYW,   kExit_FYW},
    {SignalIndex::NIII,  R,     kMeaningRed},
    {SignalIndex::NIII,  G,     kExit_G},
    {SignalIndex::NIII,  FYY,   kExit_FYY},
    {SignalIndex::NIII,  FYW,   kExit_FYW},
}};
// clang-format on
}  // namespace tables
using tables::kAspectTexts;

// Adjacent literals join into one string, so the lone space between them is what separates the two
// paragraphs.
inline constexpr std::string_view kAboutText =
    "Учебный тренажер помогает понять принципы построения светофорной сигнализации на железнодорожном транспорте и демонстрирует взаимные зависимости сигнальных показаний светофоров одного направления промежуточной станции. Тренажер не является симулятором пульта дежурного по станции."
    " "
    "Программа подготовлена командой разработчиков учебных тренажеров «Луменар» для железнодорожных учебных заведений.";

}  // namespace lumenar
