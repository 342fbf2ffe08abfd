#pragma once
// The look of every unit: the figures that stand for soldiers, heroes, siege units, wall archers and
// the general, with their animators, clips and clip events. Unit templates dress their objects here;
// the behaviours only set the animators' triggers.
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "game/data/Faction.h"
#include "game/data/HeroeType.h"
#include "game/data/UnitType.h"

namespace engine {
class Animator;
class AnimatorController;
}  // namespace engine

namespace game {

struct FigureSpec {
    Faction faction;
    UnitType line;
    int tier;
    bool mounted;
    HeroeType hero;
    bool elephant;
};
struct UnitFigures {
    // Forgets the state machines made so far, with the art cache whose frames they show.
    static void ResetStatics();
};

// Adds the figure's renderers and animator (with its clips and events) to one soldier object; gives
// back the figure's animator (the rider's, for a rider).
engine::Animator& DressSoldierFigure(engine::GameObject& soldier, const FigureSpec& spec);

// Names of what DressSoldierFigure adds: the soldier's children in this order (the figure's animator
// comes first, the horse's second). The archers on an elephant's back are soldiers of their own.
inline constexpr const char* kFigureChild = "Figure";
inline constexpr const char* kHorseChild = "Horse";

// Clip events: the throw leaves the hand, the blow lands, the arrow leaves the bow.
inline constexpr const char* kEventSpawnJavaline = "SpawnJavaline";
inline constexpr const char* kEventHitEnemyMeelee = "HitEnemyMeelee";
inline constexpr const char* kEventSpawnArrow = "SpawnArrow";

// The state machine of a soldier's figure: "Idle", "Run", "Attack", "AttackB", "Javaline", "Die",
// each entered by the trigger of the same name from any other state (asked for again, a clip plays
// on); "Idle" and "Run" start at the float "RandomFrame" so that a squad does not step in time.
std::shared_ptr<const engine::AnimatorController> SoldierFigureController(const FigureSpec& spec);

// A wall archer: a child "Sprite" with the animator ("Idle", "Attack" with the arrow event) and a
// child "Bow" of it where arrows start. `tier` is the archer's model. Returns the sprite object.
engine::GameObject& DressWallArcherFigure(engine::GameObject& archer, Faction faction, int tier);

// A javelin thrower riding a war elephant, dressed as a wall archer is ("Sprite" with "Idle" and
// "Attack" with the arrow event, its hand "Bow"). Returns the sprite object.
engine::GameObject& DressElephantRiderFigure(engine::GameObject& rider, int tier);

// The general on the wall: a child "Sprite" with the animator ("Idle", and "Order" played once on its
// trigger). `model` 0 to 3 grows with the player's level. Returns the sprite object.
engine::GameObject& DressGeneralFigure(engine::GameObject& general, int model);

}  // namespace game
