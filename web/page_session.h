#pragma once
// The one session of the page, which every call of its script goes to, and how the answer to an
// event is written.
#include "view/session.h"

namespace lumenar::web {

inline Session session;

// An update as the page applies it: the record, the seven timers' commands, the changed areas and
// the primitives that touch them. Returns whether the event was delivered.
int writeUpdate(const Update& u);

}  // namespace lumenar::web
