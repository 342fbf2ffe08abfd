#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"
#include "game/battle/CohortStance.h"
#include "game/battle/CohortSubType.h"
#include "game/battle/CohortType.h"
#include "game/data/Faction.h"
#include "game/data/UnitType.h"
#include "game/framework/ZandoltSignal.h"

namespace engine {
class AudioClip;
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {
class Cohort;
class GateController;
class HeroUnitData;
class MainController;
class TavernController;
class UIController;

// A built piece of the camp and the template path it was built from.
struct BuiltPiece {
    engine::Ref<engine::GameObject> object;
    std::string lastPath;
};

// The main scene's camp builder and cohort spawner. It builds the camp (or the enemy city, or the
// colony) from the levels, keeps the battle's cohort lists, the spawn meter and the towers' shared
// reload, spawns every cohort and hero, and runs the general's powers. Each built piece remembers
// the template it came from and is replaced only when the levels call for another.
class TowerController;
class CatapultController;

class UpgradesController : public engine::Behaviour {
  public:
    // Read by the soldiers and wall archers.
    static inline bool isWarcryActive = false;
    // The hero Arcani is selected: kill income rises.
    static inline bool isExtraMoneyActive = false;
    // The damage bonus bought with a rewarded video after a lost wave; cleared when a home wave ends.
    static inline bool isExtraDamageActive = false;
    static inline float extraDamageAmount = 0.0f;

    static constexpr const char* BANK_LEVEL_KEY = "bankLvl";
    // Wall archer slots the camp has when the scene sets none.
    static constexpr int kDefaultArcherSlots = 20;

    // Spawn points (editor; found in the scene by these names, else laid out by default).
    engine::Ref<engine::Transform> attackTransform;
    engine::Ref<engine::Transform> attackInvasionTransform;
    engine::Ref<engine::Transform> defenceTransform;
    // The two hero slots in the camp.
    std::vector<engine::Ref<engine::Transform>> heroesTransform;

    // Places of the camp's pieces (editor).
    engine::Ref<engine::Transform> wallTransform;
    engine::Ref<engine::Transform> wallArchersLeftParentTransform;
    engine::Ref<engine::Transform> wallArchersRightParentTransform;
    std::vector<engine::Ref<engine::Transform>> wallArchersTransform;
    std::vector<engine::Ref<engine::Transform>> towersTransform;
    std::vector<engine::Ref<engine::Transform>> towersAttackTransform;
    std::vector<engine::Ref<engine::Transform>> catapultsTransform;
    engine::Ref<engine::Transform> bankTransform;
    engine::Ref<engine::Transform> tavernTransform;
    std::vector<engine::Ref<engine::Transform>> generalTransform;
    std::vector<engine::Ref<engine::Transform>> generalTransformDefend;
    engine::Ref<engine::Transform> generalAttackTransform;
    engine::Ref<engine::Transform> pitchTransform;
    std::vector<engine::Ref<engine::Transform>> preSpawnTransform;

    // The built pieces.
    BuiltPiece wallObject;
    BuiltPiece backgroundObject;
    BuiltPiece tavernBackgroundObject;
    BuiltPiece bankObject;
    std::vector<BuiltPiece> wallArchersObject;
    std::vector<BuiltPiece> towersObject;
    std::vector<BuiltPiece> catapultsObject;
    // The behaviours of the built towers and catapults, by slot (empty where a slot holds none).
    std::vector<engine::Ref<TowerController>> towersController;
    std::vector<engine::Ref<CatapultController>> catapultsController;
    std::vector<BuiltPiece> torchsObject;
    BuiltPiece pitchObject;
    BuiltPiece bridgeObject;
    BuiltPiece bridgeComplementObject;
    std::vector<BuiltPiece> stakesObject;
    BuiltPiece generalObject;
    engine::Ref<engine::GameObject> tavernObject;
    std::vector<engine::Ref<engine::GameObject>> heroesObject;

    // The wall level that decides the build, the wall model and the heights of its walkway and
    // of the camera.
    int wallLvlToCheck = 0;
    int wallLvl = 0;
    float wallAltitude = 0.0f;
    float cameraAltitude = 18.5f;

    // The war cry: its full length, the seconds left and the effects on the soldiers.
    float timeWarcry = 0.0f;
    float timeWarcryActual = 0.0f;
    std::vector<engine::Ref<engine::ParticleSystem>> particlesWarCryArray;
    std::shared_ptr<engine::AudioClip> sfxPowerWarCry;
    // Dispatched after the camp's heroes were spawned again.
    ZandoltSignal onHeroesSetted;

    // The towers' shared reload, in seconds.
    float towerTimeReload = 5.0f;
    float towerTimeReloadCounter = 0.0f;
    // The spawn meter, 0 to 1.
    float timeSpawn = 0.0f;
    // Every cohort of the battle, in creation order. A cohort stays listed after its soldiers die.
    std::vector<engine::Ref<Cohort>> cohortsEnemyArray;
    std::vector<engine::Ref<Cohort>> cohortsFriendArray;
    // Room in both lists for a wave of this many enemy cohorts and at least as many of the player's,
    // and in the engine for the battle, so that the battle's frames do not grow them.
    void ReserveForWave(std::size_t enemyCohorts);

    // Soldiers per cohort at most.
    static constexpr int kMaxSoldiers = 8;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    engine::Ref<GateController> gateController() const { return gateController_; }

    // Builds the camp from the levels; with heroes, the camp's heroes are spawned again.
    void SetInitialStructure(bool setHeroes);
    // Places the tavern once the camp has earned it, or shows or hides its sign.
    void TrySetTavern();
    // Fills the empty hero slots with owned heroes and spawns the camp's heroes again.
    void SetHeroes();
    // Re-applies the cards' attack multipliers to every Roman cohort.
    void UpdateTroopsValues();
    // The spawn meter's starting value: full in the player's own defence, empty in an invasion.
    void StartWave();

    // One Roman cohort (a mercenary cohort in an invasion). Hero data: the hero whose escort this is.
    void SpawnUnitRoman(bool isInitialArmy, int attackPosition, CohortStance stance, Faction faction,
                        UnitType unitType, int level, std::shared_ptr<HeroUnitData> heroData);
    // One enemy cohort.
    void SpawnUnitBarbarian(bool isInitialArmy, CohortStance stance, Faction faction, UnitType unitType,
                            int level, int soldierCount, int attackPosition, bool isHero);
    // A hero and its escort; the index is into the configured hero list.
    void SpawnHeroAndUnits(bool isInitialArmy, int heroIndex, int heroPosition, CohortStance stance);

    struct CohortKind {
        CohortType type;
        CohortSubType subType;
    };
    // The cohort kind of a unit type; a siege unit marked as an elephant counts as mounted.
    static CohortKind UnitKind(UnitType unitType, bool elephant);

    // The unit templates' paths (kept for good: the reference stays valid).
    static const std::string& RomanUnitPath(Faction faction, UnitType unitType, int level);
    static const std::string& BarbarianUnitPath(Faction faction, UnitType unitType, int level, bool isHero);

    // Soldiers of a Roman cohort: an escort by its hero's level (none below 12, 8 from 96), else 2 to
    // 8 by the player's level.
    static int GetSoldierAmmount(int heroLevel);
    // True at the first listed cohort that still has a living soldier.
    static bool IsAnyCohortAlive(const std::vector<engine::Ref<Cohort>>& cohorts);
    // Destroys every listed cohort's object and empties both lists.
    void DestroyAllCohorts();

    // The selected shower falls on the target.
    void ShootPower(engine::Vector3 target);
    // The general on the wall gives an order.
    void OrderGeneral();
    void OrderGeneralWarcry();
    void FinishWarCry();

    static void ResetStatics();

  private:
    struct Placement {
        engine::Vector3 position{};
        engine::Quaternion rotation{};
        engine::Transform* parent = nullptr;
        // The template keeps its own placement.
        bool ownPlacement = false;
    };
    // Replaces the piece when its path changed; true when a new object was made.
    bool Rebuild(BuiltPiece& piece, const std::string& path, const Placement& placement,
                 bool destroyImmediately = false);
    void FindPlaces();
    void BuildWall();
    void BuildBackground();
    void BuildBank();
    void SetCameraHeight();
    void BuildWallArchers();
    void BuildTowers();
    void BuildTorches();
    void BuildCatapults();
    void BuildPitch();
    void BuildGeneral();
    void SpawnStandingDefenders();
    engine::Vector3 HeroSlot(int index) const;

    engine::Vector3 AttackPlace(int attackPosition, bool romanLanes, bool secondRow,
                                bool isInitialArmy) const;
    engine::Ref<Cohort> MakeCohort(const std::string& path, engine::Vector3 position, float yaw);
    void OpenGate();

    engine::Ref<GateController> gateController_;
    engine::Ref<MainController> mainController;
    engine::Ref<UIController> uiController;
    engine::Ref<engine::AudioSource> audioSource;
    engine::Ref<TavernController> tavernController;
};
}  // namespace game
