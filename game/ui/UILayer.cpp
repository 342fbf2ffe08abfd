/*
 * Adds up the same three fields that equality compares, so equal layers hash equally, though
 * different ones may collide.
 */
#include "game/ui/UILayer.h"

namespace game {

std::size_t UILayer::GetHashCode() const {
    const engine::GameObject* object = instance.get();
    std::size_t objectHash = object ? static_cast<std::size_t>(object->instanceId()) : 0;
    return static_cast<std::size_t>(index) + objectHash + (disableLastLayer ? 1 : 0);
}

}  // namespace game
