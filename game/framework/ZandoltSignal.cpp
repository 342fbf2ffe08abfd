/*
 * Starts the inherited walk over the listed callbacks, passing no arguments.
 */
#include "game/framework/ZandoltSignal.h"

namespace game {

void ZandoltSignal::Dispatch() {
    DispatchWith();
}

}  // namespace game
