#pragma once
// Where everything of the main scene stands: the ground, the battlefield's ends and edges, the
// cameras (the scene's light turns with its controller), the colliders that bound the camera's scroll and receive taps, and every place the camp
// builder and the spawner put things. One table in MainSceneLayout.cpp holds the numbers.
//
// The battlefield runs along x: the wall and its gate at low x, the defenders' ground in front of
// it, the attackers' entry at high x. Lanes and the wall's length run along z.
#include <vector>

#include "engine/core/Object.h"
#include "game/battle/WorldScreen.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

// The places an editor would have set on the camp builder and the spawner.
struct MainScenePlaces {
    engine::Ref<engine::Transform> attackTransform, attackInvasionTransform, defenceTransform;
    engine::Ref<engine::Transform> wallTransform;
    engine::Ref<engine::Transform> wallArchersLeftParentTransform, wallArchersRightParentTransform;
    std::vector<engine::Ref<engine::Transform>> wallArchersTransform;  // kArcherSlots, left and right in turn
    std::vector<engine::Ref<engine::Transform>> heroesTransform;       // 2
    std::vector<engine::Ref<engine::Transform>> towersTransform, towersAttackTransform;  // 6 each
    std::vector<engine::Ref<engine::Transform>> catapultsTransform;                      // 2
    engine::Ref<engine::Transform> bankTransform, tavernTransform;
    std::vector<engine::Ref<engine::Transform>> generalTransform, generalTransformDefend;  // 5 each
    engine::Ref<engine::Transform> generalAttackTransform, pitchTransform;
    std::vector<engine::Ref<engine::Transform>> preSpawnTransform;
};

class MainSceneLayout {
  public:
    static constexpr const char* CAMERA_DEFENCE_TAG = "CameraDefence";
    static constexpr const char* CAMERA_ATTACK_TAG = "CameraAttack";
    static constexpr const char* CAMERA_COLLIDERS_LAYER = "CameraColliders";
    static constexpr const char* WARFARE_LAYER = "Warfare";
    // Enough slots for every archer level to reach the best archer model on each.
    static constexpr int kArcherSlots = 20;
    static constexpr int kTowerSlots = 6, kCatapultSlots = 2, kHeroSlots = 2, kGeneralPlaces = 5, kPreSpawnPlaces = 9;

    // Names the battle's layers (once per run; they are project settings).
    static void NameLayers();
    // Builds the layout under a new root object "Layout" and returns its places.
    static MainScenePlaces Build();
    // The places of the layout the scene holds (empty references when it holds none).
    static MainScenePlaces FindPlaces();
    // The camp's camera at home, the map battles' camera otherwise; the other is switched off.
    static void UseCameraFor(WorldScreen screen);
};

}  // namespace game
