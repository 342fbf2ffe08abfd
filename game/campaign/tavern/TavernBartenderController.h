#pragma once
// The tavern's bartender: plays his default idle for 20 s and his other idle for 3 s, in turn, on
// real time. The animator's bool "isDefault" picks the idle.
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class TavernBartenderController : public engine::Behaviour {
  public:
    static constexpr const char* IS_DEFAULT = "isDefault";
    // The animator's two states: wiping a cup, and the cup raised and drunk.
    static constexpr const char* IDLE_STATE = "Idle";
    static constexpr const char* IDLE_VARIATION_STATE = "IdleVariation";

    engine::Ref<engine::Animator> anim;
    bool isDefault = true;
    float timer = 0.0f;
    float timeToChange = 0.0f;
    float timeToChangeDefault = 20.0f;
    float timeToChangeVariation = 3.0f;

    // The two idles, each looping its frames, switched by "isDefault".
    static std::shared_ptr<engine::AnimatorController> MakeIdles();
    // The bartender as the tavern carries him: his picture, its animator and this component.
    static engine::GameObject& Build(engine::GameObject& tavern, engine::Vector3 localPosition);

    void Awake() override;
    void Update() override;
};

}  // namespace game
