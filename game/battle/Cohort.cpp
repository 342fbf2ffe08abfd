#include "game/battle/Cohort.h"

namespace game {

bool Cohort::IsAnySoldierAlive() const {
    return false;
}

}  // namespace game
