#include "game/battle/UpgradesController.h"

#include "game/framework/ZandoltInjector.h"

namespace game {

void UpgradesController::ResetStatics() {
    isWarcryActive = false;
    isExtraMoneyActive = false;
    isExtraDamageActive = false;
    extraDamageAmount = 0.0f;
}

void UpgradesController::Awake() {
    ZandoltInjector::the().SetObject<UpgradesController>(engine::Ref<UpgradesController>(this));
}

void UpgradesController::OnDestroy() {
    // Only our own entry: the next scene's controller may have registered already.
    if (ZandoltInjector::the().InjectInstance<UpgradesController>().get() == this)
        ZandoltInjector::the().RemoveObject<UpgradesController>(false);
}

}  // namespace game
