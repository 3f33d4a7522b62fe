#pragma once
// The four display options. Each handler reads its own box, already toggled by the click,
// and writes it into the display attributes; the route model is never touched.
#include "model/scheme_state.h"

namespace lumenar {

void Option0_Click(SchemeState& s);  // "Сигналы светофоров": lamps filled or hollow, click areas
void Option1_Click(SchemeState& s);  // "Марки стрелочных крестовин": frog marks
void Option2_Click(SchemeState& s);  // "Обозначения светофоров": designations visible
void Option3_Click(SchemeState& s);  // "Информационное окно": Info, Command1, designations and click areas enabled

}  // namespace lumenar
