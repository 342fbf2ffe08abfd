#include "game/battle/BattleLayers.h"

#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"

namespace game {

int BattleLayers::Layer(std::string_view name) {
    int layer = engine::LayerMask::NameToLayer(name);
    if (layer >= 0) return layer;
    // The first free user layer: layers 0 to 7 belong to the engine's built-in names.
    for (int i = 8; i < engine::LayerMask::kLayerCount; ++i) {
        if (!engine::LayerMask::LayerToName(i).empty()) continue;
        if (engine::LayerMask::SetLayerName(i, name)) return i;
    }
    return engine::LayerMask::kDefault;
}

void BattleLayers::LetDefendersThroughGate() {
    const int gate = Layer(GATE), defenders = Layer(DEFENDERS);
    // Without free layers both fall back to the default one, which must keep colliding with itself.
    if (gate != defenders) engine::Physics::IgnoreLayerCollision(gate, defenders);
}

}  // namespace game
