#include "game/app/StaticState.h"

namespace game {

void ResetAllStatics() {
    // Keep the list sorted by class.
}

}  // namespace game
