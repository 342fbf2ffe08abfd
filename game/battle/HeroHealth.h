#pragma once
// The hero's own health bar: a bar of the hero's squad (not of the soldier) that follows the hero
// across the field, always shown, green for the player's hero and red for the enemy's, and gone once
// the hero falls. Its fill measures the hit points against those the hero started the battle with.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/battle/CohortStance.h"

namespace engine {
class GameObject;
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace game {

class CohortSoldier;

class HeroHealth : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> healthBarBackgroundTransform;
    engine::Ref<engine::Transform> healthBarFrontTransform;
    engine::Ref<engine::SpriteRenderer> healthBarFrontRenderer;
    engine::Ref<engine::Transform> heroTransform;
    engine::Ref<CohortSoldier> mySoldier;
    // Where the bar sits above the hero: in the camp, and in the map battles.
    std::array<engine::Ref<engine::Transform>, 2> transformHealthExample;
    float initialHP = 1.0f;
    engine::Vector3 initialPosition{};

    void Awake() override;
    void Start() override;
    void LateUpdate() override;

    // Gives a hero's squad its bar, `height` above the hero's feet.
    static HeroHealth& AddTo(engine::GameObject& squadRoot, CohortSoldier& hero, float height);
};

// The colour of a health bar's fill: green for the side the player commands on this screen, else red.
engine::Color HealthBarFillColour(CohortStance stance);

}  // namespace game
