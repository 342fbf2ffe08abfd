#pragma once
// Layers by name and masks of layers. Layer 0 is "Default" and layer 2 "Ignore Raycast" (left out of ray
// casts by default); the game names the others it uses. Names are project settings: they survive an
// engine reset.
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    static constexpr int kLayerCount = 32;
    static constexpr int kDefault = 0;
    static constexpr int kIgnoreRaycast = 2;

    int value = 0;

    constexpr LayerMask() = default;
    constexpr LayerMask(int v) : value(v) {}
    constexpr operator int() const { return value; }

    // The index of a named layer, or -1 for an unknown name.
    static int NameToLayer(std::string_view name);
    // The name of a layer, empty when it has none (or the index is out of range).
    static std::string LayerToName(int layer);
    // The mask of the named layers; an unknown name adds nothing and is reported.
    static int GetMask(std::initializer_list<std::string_view> names);
    template <class... Names>
    static int GetMask(const Names&... names) {
        return GetMask({std::string_view(names)...});
    }
    // Names a layer. Refused with a log line for an index out of range, an empty name, a name taken by
    // another layer, or renaming the built-in layers.
    static bool SetLayerName(int layer, std::string_view name);
    // Back to the built-in names only (tests).
    static void ResetNames();
};

}  // namespace engine
