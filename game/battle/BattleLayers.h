#pragma once

#include <string_view>

namespace game {
// The main scene's layers, named on first use: "CameraColliders" (the battlefield's ends for the
// camera) and "Warfare" (the ground a catapult or power shot is aimed at) for rays; "Gate" (the gate's
// blocking collider) and "CohortDefence" (the bodies of the defending side's soldiers), which do not
// collide, so that the gate stops the attackers and lets its own defenders out.
class BattleLayers {
  public:
    static constexpr std::string_view CAMERA_COLLIDERS = "CameraColliders";
    static constexpr std::string_view WARFARE = "Warfare";
    static constexpr std::string_view GATE = "Gate";
    static constexpr std::string_view DEFENDERS = "CohortDefence";
    // The layer's index, naming it first when no layer has that name yet.
    static int Layer(std::string_view name);
    // Tells the physics that defenders walk through the gate; its collision matrix starts anew with
    // each scene, so the gate asks again whenever it is made.
    static void LetDefendersThroughGate();
};
}  // namespace game
