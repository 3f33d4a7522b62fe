/*
 * Ends the program through abort, without unwinding or printing the message.
 */
#include "model/out_of_range.h"

#include <cstdlib>

namespace lumenar::detail {

void outOfRange(const char*)
{
    std::abort();
}

}  // namespace lumenar::detail
