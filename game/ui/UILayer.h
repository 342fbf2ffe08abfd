#pragma once

#include <cstddef>
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"

namespace game {
// One entry of the window stack: the slot it was opened in, the window's object and whether the
// window below was switched off while this one is open. A value: copies compare equal.
struct UILayer {
    // 0 for the base screen.
    int index = 0;
    engine::Ref<engine::GameObject> instance;
    bool disableLastLayer = false;

    UILayer() = default;
    UILayer(int layerIndex, engine::GameObject* object, bool disableLast)
        : index(layerIndex), instance(object), disableLastLayer(disableLast) {}

    // All three fields equal; a destroyed object counts as no object.
    bool operator==(const UILayer& other) const {
        return index == other.index && instance.get() == other.instance.get() &&
               disableLastLayer == other.disableLastLayer;
    }
    // The index, plus the object's instance id (0 without one), plus 1 when the layer below is hidden.
    std::size_t GetHashCode() const;
    // Equal to the empty layer: index 0, no object, nothing hidden.
    bool IsEmpty() const { return *this == UILayer(); }
};
}  // namespace game

template <>
struct std::hash<game::UILayer> {
    std::size_t operator()(const game::UILayer& layer) const { return layer.GetHashCode(); }
};
