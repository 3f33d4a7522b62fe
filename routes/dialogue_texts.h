#pragma once
// The heading, the prompts of the route dialogue and the tooltips of the scheme.
#include <string_view>

namespace lumenar {

inline constexpr std::string_view kHeadingText =
    "ВЗАИМНЫЕ ЗАВИСИМОСТИ СИГНАЛЬНЫХ ПОКАЗАНИЙ СВЕТОФОРОВ ПРОМЕЖУТОЧНОЙ СТАНЦИИ";
inline constexpr std::string_view kPromptFirstStart = "Укажите начало маршрута";    // after start-up
inline constexpr std::string_view kPromptAfterReset = "Укажите начало маршрута.";   // after a reset
inline constexpr std::string_view kPromptReception = "Укажите путь приема.";
inline constexpr std::string_view kSignalTooltip =
    "Щелкните по обозначению светофора для получения дополнительной информации";
inline constexpr std::string_view kStateTooltip =
    "Щелкните по сигналу светофора для получения дополнительной информации";
inline constexpr std::string_view kCaptionNoRoute = "Нет";
inline constexpr std::string_view kCaptionReset = "Сброс";

}  // namespace lumenar
