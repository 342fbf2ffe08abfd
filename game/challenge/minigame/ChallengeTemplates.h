#pragma once
// The mini-game's resources: the wave and enemy data assets, the enemy, arrow and particle
// templates, all drawn by our own code from simple shapes.
#include "engine/core/GameObject.h"
#include "game/data/Faction.h"

namespace game {

// Layers of the mini-game's colliders: what arrows test, and the units' barrier contacts.
struct ChallengeLayers {
    static constexpr int HIT = 8;   // hit zones and the floor: what an arrow's ray sees
    static constexpr int UNIT = 9;  // each enemy's contact box, which meets the barrier
};

void RegisterChallengeResources();
// Dresses an enemy in its people's colour: the spawner sets the people after the template is made.
void PaintPeople(engine::GameObject& root, Faction faction);

}  // namespace game
