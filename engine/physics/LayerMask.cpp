/*
 * Keeps one table of 32 layer names for the whole program and turns names into indices and bit
 * masks. Lookups scan the table from layer 0, and SetLayerName keeps the names unique, so a name
 * has one match at most.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/platform/Log.h"

namespace engine {
namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[LayerMask::kDefault] = "Default";
    names[LayerMask::kIgnoreRaycast] = "Ignore Raycast";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Built on first use, so it is ready even for a call made during static initialisation.
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Layers without a name hold empty strings, so an empty name would otherwise match the first
    // of them.
    if (name.empty()) return -1;
    auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i)
        if (names[i] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[layer];
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    int mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer < 0) {
            Log::Warning("LayerMask: no layer is named '" + std::string(n) + "'");
            continue;
        }
        // Shifted as unsigned because layer 31 lands on the sign bit. Layers 0 and 2 together give
        // 1 | 4 = 5.
        mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string_view name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("LayerMask: layer index " + std::to_string(layer) + " is out of range");
        return false;
    }
    auto builtIn = BuiltInNames();
    if (!builtIn[layer].empty()) {
        // Giving a built-in layer the name it already has counts as success and changes nothing.
        if (builtIn[layer] == name) return true;
        Log::Error("LayerMask: the built-in layer " + std::to_string(layer) + " cannot be renamed");
        return false;
    }
    if (name.empty()) {
        Log::Error("LayerMask: a layer name cannot be empty");
        return false;
    }
    int existing = NameToLayer(name);
    // A layer may be given its own current name again; only another layer's name is refused.
    if (existing >= 0 && existing != layer) {
        Log::Error("LayerMask: the name '" + std::string(name) + "' already belongs to layer " +
                   std::to_string(existing));
        return false;
    }
    Names()[layer] = std::string(name);
    return true;
}

void LayerMask::ResetNames() {
    // Masks built earlier keep their bits; only later lookups by name are affected.
    Names() = BuiltInNames();
}

}  // namespace engine
