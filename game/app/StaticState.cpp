#include "game/app/StaticState.h"

#include "game/framework/ZandoltInjector.h"

namespace game {

void ResetAllStatics() {
    // Keep this list sorted.
    ZandoltInjector::ResetStatics();
}

}  // namespace game
