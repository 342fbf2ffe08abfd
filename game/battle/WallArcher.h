#pragma once
// An archer on the wall (or a javelin thrower riding a siege unit). The archer models
// ("Soldiers/" + people + "/WallArcher/WallArcher_" + model) are built here with the values an editor
// would set; the aiming and shooting come with the behaviour.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "game/data/Faction.h"

namespace engine {
class Animator;
}

namespace game {

class WallArcher : public engine::Behaviour {
  public:
    static constexpr const char* ROMAN_ARCHER_PATH = "Soldiers/Roman/WallArcher/WallArcher_";
    static constexpr int kRomanModels = 5;  // 0 to 4
    static constexpr int kEnemyModels = 2;  // 0, and 1 for the second level

    bool isSiegeArcher = false;
    bool isElephantTrio = false;
    Faction faction = Faction::Roman;
    float timeArrowPerMeter = 0.045f;   // seconds of flight per world unit
    float precisionRadiusError = 0.6f;  // world units of scatter
    float rateOfFire = 1.6f;            // seconds between shots
    engine::TemplateRef arrowTemplate;
    engine::Ref<engine::Animator> myAnimationController;
    engine::Ref<engine::Transform> rangedPositionTransform;  // the bow

    // "Soldiers/Gaul/WallArcher/WallArcher_" and the like.
    static std::string ArcherPath(Faction faction);
    static void RegisterTemplates();
};

// On the archer's animated figure: the attack clip's arrow event reaches the archer through it.
class WallArcherArrowSpawn : public engine::Behaviour {
  public:
    engine::Ref<WallArcher> wallArcherScript;
};

}  // namespace game
