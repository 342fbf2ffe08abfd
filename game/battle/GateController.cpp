#include "game/battle/GateController.h"

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void GateController::Awake() {
    ZandoltInjector::the().SetObject<GateController>(engine::Ref<GateController>(this));
}

void GateController::OnDestroy() {
    // Only our own entry: a newer gate may have registered since.
    if (ZandoltInjector::the().InjectInstance<GateController>().get() == this)
        ZandoltInjector::the().RemoveObject<GateController>(false);
}

void GateController::Hitted(float damage) {
    gateLifeActual -= damage;
    if (gateLifeActual <= 0.0f) {
        gateLifeActual = 0.0f;
        if (!isDestroyed) BreakGate();
    }
}

void GateController::BreakGate() {
    isDestroyed = true;
    // With the collider gone the attackers walk through the gateway.
    if (auto* box = GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
}

}  // namespace game
