#include "game/campaign/tavern/TavernBartenderController.h"

#include "engine/time/Time.h"

namespace game {

void TavernBartenderController::Awake() {
    anim = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    timer = 0.0f;
    timeToChange = timeToChangeDefault;
}

void TavernBartenderController::Update() {
    timer += engine::Time::unscaledDeltaTime();
    if (timer < timeToChange) return;
    isDefault = !isDefault;
    if (anim) anim->SetBool(IS_DEFAULT, isDefault);
    timeToChange = isDefault ? timeToChangeDefault : timeToChangeVariation;
    timer = 0.0f;
}

}  // namespace game
