#pragma once
// The games-service component of the other phone platform; it exists without behaviour.
#include "game/services/AbstractZandoltEngineComponent.h"

namespace game {

class ZandoltEngineGameCenter : public AbstractZandoltEngineComponent {};

}  // namespace game
