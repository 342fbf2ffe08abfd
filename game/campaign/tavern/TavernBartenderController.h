#pragma once
// The tavern's bartender: plays his default idle for 20 s and his other idle for 3 s, in turn, on
// real time. The animator's bool "isDefault" picks the idle.
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"

namespace game {

class TavernBartenderController : public engine::Behaviour {
  public:
    static constexpr const char* IS_DEFAULT = "isDefault";

    engine::Ref<engine::Animator> anim;
    bool isDefault = true;
    float timer = 0.0f;
    float timeToChange = 0.0f;
    float timeToChangeDefault = 20.0f;
    float timeToChangeVariation = 3.0f;

    void Awake() override;
    void Update() override;
};

}  // namespace game
