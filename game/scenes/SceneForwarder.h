#pragma once
// Loads another scene a moment after its own scene started: the stand-in for a scene whose own
// behaviour comes later but that must lead on to the next one.
#include <string>

#include "engine/core/Component.h"

namespace game {

class SceneForwarder : public engine::Behaviour {
  public:
    std::string nextScene;
    float delay = 1.0f;

    void Start() override;
};

}  // namespace game
