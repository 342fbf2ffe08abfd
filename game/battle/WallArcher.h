#pragma once
// An archer on the wall (or a javelin thrower riding a siege unit). The archer models
// ("Soldiers/" + people + "/WallArcher/WallArcher_" + model) are built here with the values an editor
// would set. An idle archer looks for the nearest attacker every half second; with one in range it
// draws, and the attack clip's event looses the arrow.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/resources/Resources.h"
#include "game/data/Faction.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
}  // namespace engine

namespace game {

class CohortSoldier;

class WallArcher : public engine::Behaviour {
  public:
    static constexpr const char* ROMAN_ARCHER_PATH = "Soldiers/Roman/WallArcher/WallArcher_";
    static constexpr int kRomanModels = 5;  // 0 to 4
    static constexpr int kEnemyModels = 2;  // 0, and 1 for the second level

    static constexpr float kBaseRange = 14.0f;

    enum class Action { Idle = 0, Attack = 1 };

    bool isSiegeArcher = false;
    bool isElephantTrio = false;
    Faction faction = Faction::Roman;
    float archerATK = 0.0f;
    float timeArrowPerMeter = 0.045f;   // seconds of flight per world unit
    float precisionRadiusError = 0.6f;  // world units of scatter
    float rateOfFire = 1.6f;            // seconds between shots
    float maxRange = kBaseRange;
    engine::Ref<engine::GameObject> targetObject;
    engine::Ref<engine::Transform> targetTransform;
    engine::Ref<CohortSoldier> targetScript;
    engine::TemplateRef arrowTemplate;
    Action actualAction = Action::Idle;
    float rateOfFireCounter = 0.0f;
    float timeToCheckSituationFlag = 0.5f;  // seconds between searches while without target
    float timeToCheckSituationCounter = 0.0f;
    engine::Ref<engine::Animator> myAnimationController;
    engine::Ref<engine::Transform> rangedPositionTransform;  // the bow
    std::vector<std::shared_ptr<engine::AudioClip>> sfxShoot;
    engine::Ref<engine::Transform> mySpriteTransform;
    float probSound = 0.8f;  // chance that a shot is heard

    // Damage and range from the levels and technologies of the archer's side.
    void UpdateStats();
    // The nearest living soldier of the other side within range of the bow, or none.
    void FindTarget();
    // The attack clip's release: the arrow leaves the bow.
    void SpawnArrow();
    void ChangeAction(Action action);

    void Awake() override;
    void Start() override;
    void Update() override;

    // "Soldiers/Gaul/WallArcher/WallArcher_" and the like.
    static std::string ArcherPath(Faction faction);
    static void RegisterTemplates();
    // Makes `rider`, a child of a war elephant, one of its javelin throwers: they aim at the defenders.
    // `trio` marks a rider of a trio (his attack is a third of the trio's).
    static void DressElephantRider(engine::GameObject& rider, int tier, bool trio);

  private:
    void DropTarget();
    engine::Ref<engine::AudioSource> audioSource;
};

// On the archer's animated figure: the attack clip's arrow event reaches the archer through it.
class WallArcherArrowSpawn : public engine::Behaviour {
  public:
    engine::Ref<WallArcher> wallArcherScript;

    bool OnMessage(const std::string& method, const std::string& argument) override;
};

}  // namespace game
