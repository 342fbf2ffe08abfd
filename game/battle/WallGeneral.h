#pragma once
// The general on the wall, whose one gesture is the order. The models ("Soldiers/General/General_" +
// 0 to 3, growing with the player's level) are built here.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Animator;
class SpriteRenderer;
}  // namespace engine

namespace game {

class WallGeneral : public engine::Behaviour {
  public:
    static constexpr const char* GENERAL_PATH = "Soldiers/General/General_";
    static constexpr int kModels = 4;

    engine::Ref<engine::Animator> myAnimationController;
    engine::Ref<engine::Transform> mySpriteTransform;
    engine::Ref<engine::SpriteRenderer> mySpriteRenderer;

    static void RegisterTemplates();
};

}  // namespace game
