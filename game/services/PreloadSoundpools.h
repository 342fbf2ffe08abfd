#pragma once
// Holds sound pools so that their clips are made with the scene rather than at their first play.
#include <memory>
#include <vector>

#include "engine/core/Component.h"

namespace game {
class SoundPool;

class PreloadSoundpools : public engine::Behaviour {
  public:
    std::vector<std::shared_ptr<SoundPool>> soundPools;
};

}  // namespace game
