#pragma once

#include <string_view>

namespace game {
// The main scene's ray-cast layers: "CameraColliders" (the battlefield's ends for the camera) and
// "Warfare" (the ground a catapult or power shot is aimed at). Named on first use.
class BattleLayers {
  public:
    static constexpr std::string_view CAMERA_COLLIDERS = "CameraColliders";
    static constexpr std::string_view WARFARE = "Warfare";
    // The layer's index, naming it first when no layer has that name yet.
    static int Layer(std::string_view name);
};
}  // namespace game
