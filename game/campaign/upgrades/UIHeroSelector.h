#pragma once
// The hero selector panel; refreshes itself when the heroes have been spawned again. Built with the
// hero windows.
#include "engine/core/Component.h"

namespace game {

class UIHeroSelector : public engine::Behaviour {};

}  // namespace game
