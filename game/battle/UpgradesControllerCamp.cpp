// The camp builder of UpgradesController: the wall with its gate, the scenery, the wall archers,
// towers, catapults, the ditch with its bridge and stakes, the general, the tavern and an invaded
// city's standing defenders.
#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "game/battle/CampBuildRules.h"
#include "game/battle/CampScenery.h"
#include "game/battle/CatapultController.h"
#include "game/battle/Cohort.h"
#include "game/battle/GateController.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

namespace {

using engine::Vector3;

// SetCameraHeight looks the camera up by one of these tags, so the scene's cameras must carry
// exactly these strings or their height is left alone.
constexpr const char* kCameraAttackTag = "CameraAttack";
constexpr const char* kCameraDefenceTag = "CameraDefence";
constexpr const char* kDefaultPlacesName = "CampPlaces";

engine::Quaternion NoRotation() {
    return {};
}

// A place of the scene by name; when the scene has none, a place of our own at the default spot,
// so that the camp still stands where it should.
engine::Ref<engine::Transform> FindPlace(const std::string& name, Vector3 fallback, engine::Transform& holder) {
    // A place found in the scene wins as it stands; the fallback position is not applied to it.
    if (engine::GameObject* found = engine::GameObject::Find(name))
        return engine::Ref<engine::Transform>(&found->transform());
    engine::Log::Info("UpgradesController: the scene has no place " + name + "; the default is used");
    engine::GameObject* place = engine::GameObject::Create(name);
    place->transform().SetParent(&holder, false);
    place->transform().SetPosition(fallback);
    return engine::Ref<engine::Transform>(&place->transform());
}

// A row of places: the children of the scene's object of that name, else `count` default places.
std::vector<engine::Ref<engine::Transform>> FindPlaces(const std::string& name, int count, Vector3 first,
                                                       Vector3 step, engine::Transform& holder) {
    // When the named object exists, its children alone make the row and `count` is ignored, so the
    // list can be shorter or longer than the caller's slot count, or empty. Callers therefore read
    // it through At or go by its size.
    std::vector<engine::Ref<engine::Transform>> places;
    if (engine::GameObject* found = engine::GameObject::Find(name)) {
        for (int i = 0; i < found->transform().childCount(); ++i)
            places.emplace_back(found->transform().GetChild(i));
        return places;
    }
    // Find has just missed this name, so FindPlace makes the parent object for the row and logs
    // the fallback once, not once per place.
    engine::Ref<engine::Transform> row = FindPlace(name, {}, holder);
    for (int i = 0; i < count; ++i) {
        engine::GameObject* place = engine::GameObject::Create(name + "_" + std::to_string(i));
        place->transform().SetParent(row.get(), false);
        // Places run in a straight line from `first`. The towers, with first z -18 and step 7,
        // stand at z -18, -11, -4 and so on.
        place->transform().SetPosition(first + step * static_cast<float>(i));
        places.emplace_back(&place->transform());
    }
    return places;
}

// Null for an index past the end of the list. The builders then use the origin, so a scene with
// fewer places than slots does not cause an out-of-range read.
engine::Transform* At(const std::vector<engine::Ref<engine::Transform>>& places, std::size_t i) {
    return i < places.size() ? places[i].get() : nullptr;
}

}  // namespace

// Each field is filled only if it is still unset, so places assigned in the editor are kept.
// wallTransform doubles as the mark that the search is done: once it is set, no other field is
// looked up, and those still empty are handled by the null checks in the builders.
void UpgradesController::FindPlaces() {
    if (wallTransform) return;  // the places were found (or set by the scene) before
    // One holder, found again by name, keeps the default places together under a single object.
    engine::GameObject* holderObject = engine::GameObject::Find(kDefaultPlacesName);
    if (!holderObject) holderObject = engine::GameObject::Create(kDefaultPlacesName);
    engine::Transform& holder = holderObject->transform();
    // The default layout: the wall at x 0 facing the field at greater x.
    if (!attackTransform) attackTransform = FindPlace("attackTransform", {60, 0, 0}, holder);
    if (!attackInvasionTransform) attackInvasionTransform = FindPlace("attackInvasionTransform", {60, 0, 0}, holder);
    if (!defenceTransform) defenceTransform = FindPlace("defenceTransform", {-5, 0, 0}, holder);
    // The game:: prefix is required: inside this method the plain name FindPlaces means the
    // member, which hides the helper above. The defaults put the two heroes at z -3 and z 3.
    if (heroesTransform.empty()) heroesTransform = game::FindPlaces("heroesTransform", 2, {-3, 0, -3}, {0, 0, 6}, holder);
    wallTransform = FindPlace("wallTransform", {0, 0, 0}, holder);
    if (!wallArchersLeftParentTransform)
        wallArchersLeftParentTransform = FindPlace("wallArchersLeftParentTransform", {}, holder);
    if (!wallArchersRightParentTransform)
        wallArchersRightParentTransform = FindPlace("wallArchersRightParentTransform", {}, holder);
    if (wallArchersTransform.empty()) {
        // Half the slots on each side of the gate.
        const int half = kDefaultArcherSlots / 2;
        // With 10 slots a side the left row runs from z -2 out to z -9.2, and the right row
        // mirrors it. Both rows hang under the side parents, which BuildWallArchers lifts to the
        // wall's height.
        auto left = game::FindPlaces("wallArchersLeft", half, {-0.5f, 0, -2}, {0, 0, -0.8f},
                                     *wallArchersLeftParentTransform);
        auto right = game::FindPlaces("wallArchersRight", half, {-0.5f, 0, 2}, {0, 0, 0.8f},
                                      *wallArchersRightParentTransform);
        // The sides are interleaved as left 0, right 0, left 1, right 1, so a partly filled wall
        // stays balanced and fills from the gate outwards. Five archers take indices 0 to 4: three
        // on the left, two on the right. If one side has more places, its extra ones close the
        // list.
        for (std::size_t i = 0; i < left.size() || i < right.size(); ++i) {
            if (i < left.size()) wallArchersTransform.push_back(left[i]);
            if (i < right.size()) wallArchersTransform.push_back(right[i]);
        }
    }
    if (towersTransform.empty())
        towersTransform = game::FindPlaces("towersTransform", camp::kTowerSlots, {-1, 0, -18}, {0, 0, 7}, holder);
    if (towersAttackTransform.empty())
        towersAttackTransform =
            game::FindPlaces("towersAttackTransform", camp::kTowerSlots, {-1, 0, -18}, {0, 0, 7}, holder);
    if (catapultsTransform.empty())
        catapultsTransform =
            game::FindPlaces("catapultsTransform", camp::kCatapultSlots, {-7, 0, -5}, {0, 0, 10}, holder);
    if (!bankTransform) bankTransform = FindPlace("bankTransform", {-14, 0, 7}, holder);
    if (!tavernTransform) tavernTransform = FindPlace("tavernTransform", {-14, 0, -7}, holder);
    // The general's places differ in height by 0.6, giving y 1.5, 2.1, 2.7 and up; BuildGeneral
    // picks one by the index from camp::GeneralPlace.
    if (generalTransform.empty())
        generalTransform =
            game::FindPlaces("generalTransform", camp::kGeneralPlaces, {-0.8f, 1.5f, 0}, {0, 0.6f, 0}, holder);
    if (generalTransformDefend.empty())
        generalTransformDefend = game::FindPlaces("generalTransformDefend", camp::kGeneralPlaces,
                                                  {-0.8f, 1.5f, 0}, {0, 0.6f, 0}, holder);
    if (!generalAttackTransform) generalAttackTransform = FindPlace("generalAttackTransform", {-0.8f, 2, 0}, holder);
    if (!pitchTransform) pitchTransform = FindPlace("pitchTransform", {4, 0, 0}, holder);
    // Six places from z -8 to z 8. SpawnStandingDefenders uses them by defender index, and a
    // defender without a place of its own starts at the origin.
    if (preSpawnTransform.empty())
        preSpawnTransform = game::FindPlaces("preSpawnTransform", 6, {-4, 0, -8}, {0, 0, 3.2f}, holder);
}

// The single path by which the built pieces change. An object with the same path is kept
// untouched, even if the placement differs; a changed path destroys the old object and makes a new
// one; an empty path just clears the slot. Callers that want a slot left as it is must skip the
// call.
bool UpgradesController::Rebuild(BuiltPiece& piece, const std::string& path, const Placement& placement,
                                 bool destroyImmediately) {
    if (piece.object && piece.lastPath != path) {
        if (destroyImmediately)
            engine::DestroyImmediate(piece.object.get());
        else
            engine::Destroy(piece.object.get());
        // The deferred destroy leaves the object until the frame's end: it no longer counts as built.
        piece.object = {};
    }
    // Recorded before the early returns, so lastPath is the last path asked for, not proof that
    // something stands there. Check `object` for that.
    piece.lastPath = path;
    // Two cases end here: the right object is already standing, or nothing is wanted in this slot.
    if (piece.object || path.empty()) return false;
    // By now the old object has been given up, so a missing template leaves the slot empty. Since
    // `object` is empty, the next call with the same path tries again.
    if (!engine::Resources::HasTemplate(path)) {
        engine::Log::Warning("UpgradesController: no template " + path);
        return false;
    }
    engine::TemplateRef model = engine::Resources::Load(path);
    // With ownPlacement set, only the parent is passed on; the position and rotation in the
    // placement are ignored.
    engine::GameObject* made = placement.ownPlacement
                                   ? engine::Instantiate(model, placement.parent)
                                   : engine::Instantiate(model, placement.position, placement.rotation,
                                                         placement.parent);
    piece.object = engine::Ref<engine::GameObject>(made);
    return made != nullptr;
}

void UpgradesController::SetInitialStructure(bool setHeroes) {
    if (!mainController) mainController = engine::Ref<MainController>(GetComponent<MainController>());
    FindPlaces();
    const WorldScreen screen = MainController::worldScreen;
    // The other screens assign nothing here, so the level from an earlier call stays in force for
    // them.
    if (screen == WorldScreen::Upgrade)
        wallLvlToCheck = PlayerPrefsController::WallLvl;
    else if (screen == WorldScreen::Attack || screen == WorldScreen::Defend)
        wallLvlToCheck = EnemyPrefsController::WallLvl;

    // The wall must come first: it sets wallLvl, wallAltitude and cameraAltitude, which the
    // camera, archers, towers and general read below. Moving any of these ahead of it would build
    // them from the previous wall's values.
    BuildWall();
    BuildBackground();
    BuildBank();
    SetCameraHeight();
    BuildWallArchers();
    BuildTowers();
    BuildTorches();
    BuildCatapults();
    BuildPitch();
    BuildGeneral();
    const bool ownDefence = IsHomeScreen(screen) || IsDefendScreen(screen);
    if (setHeroes && ownDefence) SetHeroes();
    // Unlike the built pieces, these cohorts are not compared with earlier ones: every call on an
    // attack screen appends a fresh set to cohortsEnemyArray.
    if (IsAttackScreen(screen)) SpawnStandingDefenders();
    if (mainController) mainController->SetWallLife();
    if (uiController) uiController->SetUpgradeButtonsDependingWallHeight(wallLvl);
    TrySetTavern();
}

// At home the player's level is mapped to a model and its two heights. Elsewhere the model is the
// enemy's skin number, so wallLvl (the look) and wallLvlToCheck (the level) can differ; later
// builders choose between them on purpose.
void UpgradesController::BuildWall() {
    const WorldScreen screen = MainController::worldScreen;
    const Faction faction = EnemyPrefsController::FactionSelected;
    if (screen == WorldScreen::Upgrade) {
        const camp::WallModel model = camp::HomeWall(wallLvlToCheck);
        wallLvl = model.wallLvl;
        wallAltitude = model.wallAltitude;
        cameraAltitude = model.cameraAltitude;
    } else if (!IsHomeScreen(screen)) {
        wallLvl = EnemyPrefsController::WallSkin;
        // When there is no entry for this faction and skin, both heights keep their previous
        // values.
        if (auto model = camp::EnemyWall(faction, wallLvl)) {
            wallAltitude = model->wallAltitude;
            cameraAltitude = model->cameraAltitude;
        }
    }
    const std::string path = camp::WallPath(screen, faction, wallLvl);
    // Rebuild will keep this wall and its gate, so the gate has to be reset here; a replaced wall
    // brings a new gate instead.
    if (wallObject.object && wallObject.lastPath == path) {
        if (gateController_) gateController_->RestartGate();
    }
    // The old wall goes at once: its gate must leave the register before the new gate enters it.
    Rebuild(wallObject, path, {wallTransform ? wallTransform->position() : Vector3{}, NoRotation(), wallTransform.get()},
            true);
    // Cleared before the search so that a wall without a gate, or one that failed to build, does
    // not leave a reference to the former gate.
    gateController_ = {};
    if (wallObject.object) {
        if (auto* gate = wallObject.object->GetComponentInChildren<GateController>())
            gateController_ = engine::Ref<GateController>(gate);
    }
    // Runs for kept and new walls alike, and for a kept one after RestartGate, because upgrades
    // can change while the wall's model stays the same.
    if (gateController_) gateController_->SetWallUpgrades();
}

void UpgradesController::BuildBackground() {
    if (!IsHomeScreen(MainController::worldScreen)) return;
    // The player's own level is read directly rather than wallLvlToCheck, as this scenery belongs
    // to the home camp only.
    const int w = PlayerPrefsController::WallLvl;
    Rebuild(backgroundObject, CampScenery::BACKGROUND_PATH + std::to_string(camp::BackgroundIndex(w)), {});
    Placement own;
    own.ownPlacement = true;
    // This template carries its own position and rotation, while the main background above is put
    // at the origin.
    Rebuild(tavernBackgroundObject, CampScenery::TAVERN_BACKGROUND_PATH + std::to_string(camp::TavernBackgroundIndex(w)), own);
}

void UpgradesController::BuildBank() {
    if (!IsHomeScreen(MainController::worldScreen)) return;
    // A key that was never saved reads as -1, meaning no bank. Level 0 is a real bank, whose path
    // ends in 0.
    const int level = engine::PlayerPrefs::GetInt(BANK_LEVEL_KEY, -1);
    if (level < 0) return;
    Rebuild(bankObject, CampScenery::BANK_PATH + std::to_string(level),
            {bankTransform ? bankTransform->position() : Vector3{},
             bankTransform ? bankTransform->rotation() : NoRotation()});
}

void UpgradesController::SetCameraHeight() {
    const WorldScreen screen = MainController::worldScreen;
    const char* tag = nullptr;
    // Defending shares the attack camera's tag; only the upgrade screen uses the defence one. On
    // other screens the tag stays null and no camera is moved.
    if (screen == WorldScreen::Attack || screen == WorldScreen::Defend) tag = kCameraAttackTag;
    if (screen == WorldScreen::Upgrade) tag = kCameraDefenceTag;
    engine::GameObject* camera = tag ? engine::GameObject::FindWithTag(tag) : nullptr;
    if (!camera) return;
    // Only y is replaced, so the camera keeps its place along and across the field.
    Vector3 position = camera->transform().position();
    position.y = cameraAltitude;
    camera->transform().SetPosition(position);
}

void UpgradesController::BuildWallArchers() {
    const std::size_t slots = wallArchersTransform.size();
    // Entry i of wallArchersObject always belongs to place i of wallArchersTransform, so the two
    // lists must have the same length before the loop indexes both.
    if (wallArchersObject.size() != slots) wallArchersObject.resize(slots);
    // The side parents are lifted before any slot position is read below, so slots placed under
    // them already give the height of the walkway. This relies on BuildWall having set
    // wallAltitude.
    for (const auto& parent : {wallArchersLeftParentTransform, wallArchersRightParentTransform})
        if (parent) parent->SetPosition({0, wallAltitude, 0});
    const WorldScreen screen = MainController::worldScreen;
    const Faction faction = EnemyPrefsController::FactionSelected;
    const int n = static_cast<int>(slots);
    for (int i = 0; i < n; ++i) {
        std::string path;
        if (screen == WorldScreen::Attack) {
            // Slots from ArchersAmount on are skipped, not cleared: an amount of 6 fills indices 0
            // to 5 and leaves the rest as they were.
            if (i >= EnemyPrefsController::ArchersAmount) continue;
            path = camp::EnemyArcherPath(faction, EnemyPrefsController::AreArchersSecondLevel);
        } else if (screen == WorldScreen::Upgrade || screen == WorldScreen::Defend) {
            const bool home = screen == WorldScreen::Upgrade;
            if (!home && i >= EnemyPrefsController::ArchersAmount) continue;
            const int level = home ? PlayerPrefsController::ArchersLvl : EnemyPrefsController::ArchersLvl;
            // Three outcomes: kArcherUnchanged skips the slot, zero or more selects a model, and
            // any other negative value leaves the path empty, so Rebuild removes the archer
            // standing there.
            const int model = camp::ArcherModel(level, i, n);
            if (model == camp::kArcherUnchanged) continue;
            if (model >= 0) path = camp::RomanArcherPath(model);
        } else {
            continue;
        }
        engine::Transform* slot = wallArchersTransform[static_cast<std::size_t>(i)].get();
        // An archer kept in place has its stats refreshed by its own behaviour once it lands.
        Rebuild(wallArchersObject[static_cast<std::size_t>(i)], path,
                {slot ? slot->position() : Vector3{}, NoRotation(), slot});
    }
}

void UpgradesController::BuildTowers() {
    // Refreshed on every build; the running counter is left alone, so a reload in progress is not
    // restarted.
    towerTimeReload = ConfigPrefsController::cooldownTower;
    if (towersObject.size() != camp::kTowerSlots) towersObject.resize(camp::kTowerSlots);
    const WorldScreen screen = MainController::worldScreen;
    const bool home = IsHomeScreen(screen);
    const Faction faction = EnemyPrefsController::FactionSelected;
    for (int i = 0; i < camp::kTowerSlots; ++i) {
        // -1 stands for no tower. At home the level comes from the slot and the wall level;
        // elsewhere there is one tower per entry of TowerAmmo, all with the wall's model number.
        // Two entries fill slots 0 and 1 and skip the others.
        int level = -1;
        if (home)
            level = camp::HomeTowerLevel(i, wallLvlToCheck);
        else if (i < static_cast<int>(EnemyPrefsController::TowerAmmo.size()))
            level = wallLvl;
        if (level < 0) continue;
        // Home and battle use separate rows of places, though their default layouts coincide.
        engine::Transform* slot = At(home ? towersTransform : towersAttackTransform, static_cast<std::size_t>(i));
        Rebuild(towersObject[static_cast<std::size_t>(i)],
                home ? camp::HomeTowerPath(level) : camp::EnemyTowerPath(faction, level),
                {slot ? slot->position() : Vector3{}, engine::Quaternion::Euler(0, -90, 0)});
    }
    // The towers' ammunition and shots are their own behaviour's: the slots only place them here.
}

// Every slot goes through Rebuild without a skip, so a torch whose path comes back empty for this
// wall level is taken down.
void UpgradesController::BuildTorches() {
    if (torchsObject.size() != camp::kTorchSlots) torchsObject.resize(camp::kTorchSlots);
    for (int i = 0; i < camp::kTorchSlots; ++i)
        Rebuild(torchsObject[static_cast<std::size_t>(i)], camp::TorchPath(i, wallLvlToCheck), {});
}

void UpgradesController::BuildCatapults() {
    if (catapultsObject.size() != camp::kCatapultSlots) catapultsObject.resize(camp::kCatapultSlots);
    const bool home = IsHomeScreen(MainController::worldScreen);
    for (int i = 0; i < camp::kCatapultSlots; ++i) {
        // At home the wall level decides; elsewhere the number of CatapultAmmo entries does,
        // filling slots from 0 up. All catapults share one template path, so one already standing
        // is kept.
        const bool built = home ? camp::HomeCatapultBuilt(i, wallLvlToCheck)
                                : i < static_cast<int>(EnemyPrefsController::CatapultAmmo.size());
        if (!built) continue;
        engine::Transform* slot = At(catapultsTransform, static_cast<std::size_t>(i));
        Rebuild(catapultsObject[static_cast<std::size_t>(i)], CatapultController::CATAPULT_PATH,
                {slot ? slot->position() : Vector3{}, NoRotation(), slot});
    }
}

// The ditch, bridge and stakes all hang on the one pitch position and on wallLvlToCheck, the
// wall's level rather than its model, so they change together as the level does.
void UpgradesController::BuildPitch() {
    const int w = wallLvlToCheck;
    const Vector3 at = pitchTransform ? pitchTransform->position() : Vector3{};
    Rebuild(pitchObject,
            camp::TrenchPath(IsHomeScreen(MainController::worldScreen), w, EnemyPrefsController::TerrainSelected),
            {at, NoRotation()});
    Rebuild(bridgeObject, camp::BridgePath(w), {at, NoRotation()});
    Rebuild(bridgeComplementObject, camp::BridgeComplementPath(w), {at, NoRotation()});
    if (stakesObject.size() != camp::kStakeSlots) stakesObject.resize(camp::kStakeSlots);
    // Entry i belongs to stake slot i. If kStakeSlots grows, add an entry here, since a missing
    // one would silently mean the origin with no rotation.
    const Placement stakes[camp::kStakeSlots] = {
        {at + Vector3{-0.2f, 0, 0}, engine::Quaternion::Euler(-90, 0, 0)},
        {at + Vector3{-0.7f, 0, 0}, engine::Quaternion::Euler(-90, 0, 0)},
        {at + Vector3{0.16f, 0, 0}, NoRotation()},
    };
    for (int i = camp::kStakeSlots - 1; i >= 0; --i)
        Rebuild(stakesObject[static_cast<std::size_t>(i)], camp::StakePath(i, w), stakes[i]);
}

void UpgradesController::BuildGeneral() {
    const WorldScreen screen = MainController::worldScreen;
    const int place = camp::GeneralPlace(screen, EnemyPrefsController::FactionSelected, wallLvl, wallLvlToCheck);
    Vector3 at{};
    if (IsHomeScreen(screen)) {
        // A negative place is raised to 0 before the cast; -1 would otherwise become a huge index.
        // A place past the end of the list leaves the general at the origin.
        if (engine::Transform* t = At(generalTransform, static_cast<std::size_t>(std::max(place, 0)))) at = t->position();
    } else if (IsDefendScreen(screen)) {
        if (engine::Transform* t = At(generalTransformDefend, static_cast<std::size_t>(std::max(place, 0))))
            at = t->position();
    } else if (screen == WorldScreen::Attack && generalAttackTransform) {
        at = generalAttackTransform->position();
    }
    const bool made = Rebuild(generalObject, camp::GeneralPath(PlayerPrefsController::playerLevel), {at, NoRotation()});
    // Rebuild ignores the placement of an object it keeps, so a general whose model is unchanged
    // is moved here, for instance when the wall under him has a new height.
    if (!made && generalObject.object) generalObject.object->transform().SetPosition(at);
    // The general's gestures belong to his own behaviour on the model.
}

// The defender lists run in parallel by index: type, second-level flag, soldier count and place
// all use the same i. A skipped type still uses up its index, so its place stays empty and the
// others do not shift.
void UpgradesController::SpawnStandingDefenders() {
    const auto& types = EnemyPrefsController::PreSoldiersPreSpawn;
    const Faction faction = EnemyPrefsController::FactionSelected;
    const int strength = EnemyPrefsController::AllSoldiersStrengthIndex;
    for (std::size_t i = 0; i < types.size(); ++i) {
        const UnitType type = types[i];
        if (type == UnitType::Siege || faction == Faction::Roman) {
            engine::Log::Error("UpgradesController: no standing defender of type " +
                               std::to_string(static_cast<int>(type)));
            continue;
        }
        // The flag list may be shorter than the type list; a defender without a flag counts as
        // first level.
        const bool second = i < EnemyPrefsController::ArePreSoldiersSecondLevel.size() &&
                            EnemyPrefsController::ArePreSoldiersSecondLevel[i];
        engine::Transform* place = At(preSpawnTransform, i);
        engine::Ref<Cohort> cohort =
            MakeCohort(BarbarianUnitPath(faction, type, second ? 1 : 0, false), place ? place->position() : Vector3{},
                       0.0f);
        if (!cohort) continue;
        const auto [cohortType, subType] = UnitKind(type, false);
        // Stats and stance are given before InitializeCohort, so they are already in place when
        // the soldiers are set up. One strength index serves all the defenders.
        cohort->SetCohortData(ConfigPrefsController::GetUnitsScenarioBarbarianHealth(cohortType, subType, strength),
                              ConfigPrefsController::GetUnitsScenarioBarbarianAttack(cohortType, subType, strength),
                              ConfigPrefsController::GetUnitsScenarioBarbarianRangedAttack(cohortType, subType, strength),
                              0.0f, 1.0f);
        cohort->stance = CohortStance::Defender;
        const int soldiers = i < EnemyPrefsController::PreSoldiersPerCohort.size()
                                 ? EnemyPrefsController::PreSoldiersPerCohort[i]
                                 : 1;
        // Always 1 to kMaxSoldiers: a configured 0 becomes 1 and 12 becomes 8. A missing entry has
        // already been read as 1.
        cohort->InitializeCohort(std::clamp(soldiers, 1, kMaxSoldiers));
        // Listed only once it is fully set up, so a cohort that could not be made never enters the
        // list.
        cohortsEnemyArray.push_back(cohort);
    }
}

void UpgradesController::TrySetTavern() {
    if (!tavernController) tavernController = ZandoltInjector::the().InjectInstance<TavernController>();
    engine::Ref<TavernUIIcon> icon = ZandoltInjector::the().InjectInstance<TavernUIIcon>();
    if (MainController::worldScreen != WorldScreen::Upgrade || !TavernController::CheckCondition()) {
        // Only the sign is hidden; a tavern built earlier stays in the scene and is used again on
        // the next visit to the upgrade screen.
        if (tavernObject && icon && icon->tavernIcon) icon->tavernIcon->SetActive(false);
        return;
    }
    // The tavern is made once. If its template is missing, tavernObject stays empty and a later
    // call tries again.
    if (!tavernObject) {
        if (!engine::Resources::HasTemplate(CampScenery::TAVERN_PATH)) {
            engine::Log::Warning(std::string("UpgradesController: no template ") + CampScenery::TAVERN_PATH);
            return;
        }
        tavernObject = engine::Ref<engine::GameObject>(engine::Instantiate(
            engine::Resources::Load(CampScenery::TAVERN_PATH), tavernTransform ? tavernTransform->position() : Vector3{},
            tavernTransform ? tavernTransform->rotation() : NoRotation()));
        // Must follow the Instantiate above, and runs only when the tavern has just been made, not
        // when its sign is merely shown again.
        if (tavernController) tavernController->TryInitializeTavern();
    } else if (icon && icon->tavernIcon) {
        icon->tavernIcon->SetActive(true);
    }
}

}  // namespace game
