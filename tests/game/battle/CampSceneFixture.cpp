#include "CampSceneFixture.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "game/battle/CampBuildRules.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/GateController.h"
#include "game/battle/UpgradesController.h"
#include "game/data/PlayerPrefsController.h"

namespace battletest {

namespace {

// The builder function runs later, at each instantiation, so it captures the path by value. A
// reference would outlive the string that the caller passed.
void RegisterPiece(const std::string& path) {
    engine::Resources::RegisterTemplate(path,
                                        [path](engine::GameObject& root) { root.AddComponent<CampPiece>()->path = path; });
}

// A wall needs more than a mark: a gate component with its level, the gate's tag, a collider, two
// leaves and five decorations, wired up as child objects.
void RegisterWall(const std::string& path, int gateLevel) {
    engine::Resources::RegisterTemplate(path, [path, gateLevel](engine::GameObject& root) {
        root.AddComponent<CampPiece>()->path = path;
        root.SetTag(game::GateController::kGateTag);
        auto* gate = root.AddComponent<game::GateController>();
        gate->gateLevel = gateLevel;
        auto* box = root.AddComponent<engine::BoxCollider>();
        box->SetSize({1, 3, 16});
        box->SetCenter({0, 1.5f, 0});
        for (const char* side : {"GateLeft", "GateRight"}) {
            // The fifth letter of the name tells the leaves apart: "GateLeft" has an L there and
            // "GateRight" an R.
            engine::GameObject* leaf = engine::GameObject::Create(side, &root.transform());
            (side[4] == 'L' ? gate->gateLeftTransform : gate->gateRightTransform) =
                engine::Ref<engine::Transform>(&leaf->transform());
        }
        for (int k = 0; k < 5; ++k)
            gate->upgradesArray.emplace_back(engine::GameObject::Create("Upgrade_" + std::to_string(k), &root.transform()));
    });
}

// The two pieces get rigid bodies, and these are listed in the controller's array, so code that
// goes through the array finds real bodies.
void RegisterBrokenDoor(const std::string& path) {
    engine::Resources::RegisterTemplate(path, [path](engine::GameObject& root) {
        root.AddComponent<CampPiece>()->path = path;
        auto* pieces = root.AddComponent<game::BrokenDoorController>();
        for (int i = 0; i < 2; ++i) {
            engine::GameObject* piece = engine::GameObject::Create("Piece_" + std::to_string(i), &root.transform());
            pieces->rigidBodiesArray.emplace_back(piece->AddComponent<engine::Rigidbody>());
        }
    });
}

void RegisterCampTemplates() {
    using game::Faction;
    const Faction peoples[] = {Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian};
    // In the same order as the peoples above, since both arrays are read with the same index.
    const char* enemyWalls[] = {"It", "Ga", "Ib", "Ca"};
    for (int level = 0; level < 4; ++level) {
        const std::string n = std::to_string(level);
        RegisterWall("Walls/WallLvl" + n, level);
        RegisterBrokenDoor("Walls/BrokenDoorLvl" + n);
        RegisterPiece(game::camp::HomeTowerPath(level));
        RegisterPiece("Soldiers/General/General_" + n);
        for (int p = 0; p < 4; ++p) {
            RegisterWall(std::string("WallsEnemy/Wall") + enemyWalls[p] + "Lvl" + n, level);
            RegisterBrokenDoor(std::string("WallsEnemy/BrokenDoor") + enemyWalls[p] + "Lvl" + n);
            RegisterPiece(game::camp::EnemyTowerPath(peoples[p], level));
        }
    }
    for (int i = 0; i < 20; ++i) RegisterPiece("Scenarios/Back_Roman_" + std::to_string(i));
    for (int i = 0; i < 6; ++i) RegisterPiece("Scenarios/tavern_" + std::to_string(i));
    for (int i = 0; i < 10; ++i) RegisterPiece("Bank/bank_" + std::to_string(i));
    for (int j = 0; j < 5; ++j) RegisterPiece(game::camp::RomanArcherPath(j));
    for (Faction people : peoples)
        for (bool second : {false, true}) RegisterPiece(game::camp::EnemyArcherPath(people, second));
    for (int w : {0, 4, 22}) {
        RegisterPiece(game::camp::TrenchPath(true, w, game::CityTerrain::Beach));
        for (int t = 0; t < 7; ++t) RegisterPiece(game::camp::TrenchPath(false, w, static_cast<game::CityTerrain>(t)));
    }
    // Sample levels for the bridge's stages. Either function may answer with an empty path at a
    // level where its piece does not exist yet, and an empty path is not registered.
    for (int w : {22, 26, 52, 72, 138, 162}) {
        if (auto p = game::camp::BridgePath(w); !p.empty()) RegisterPiece(p);
        if (auto p = game::camp::BridgeComplementPath(w); !p.empty()) RegisterPiece(p);
    }
    for (const char* path : {"Pitch/Torch_0", "Pitch/Torch_1", "Pitch/Stake_0", "Pitch/Stake_1", "Pitch/Stake_2",
                             "Catapults/Catapult_0", "Tavern/Tavern", "Particles/ParticlesWarCry"})
        RegisterPiece(path);
    // This piece gets a real particle system besides its mark, unlike the plain pieces above.
    engine::Resources::RegisterTemplate("Particles/ParticlesWarCryEffect", [](engine::GameObject& root) {
        root.AddComponent<CampPiece>()->path = "Particles/ParticlesWarCryEffect";
        root.AddComponent<engine::ParticleSystem>();
    });
}

}  // namespace

void CampSceneTest::SetUp() {
    BattleSceneTest::SetUp();
    // The virtual call works here because SetUp runs after construction, so the derived fixture's
    // answer is used.
    if (StandInScenery()) RegisterCampTemplates();
}

std::map<std::string, int> CampSceneTest::Built() {
    std::map<std::string, int> built;
    for (CampPiece* piece : engine::FindObjectsOfType<CampPiece>()) ++built[piece->path];
    return built;
}

int CampSceneTest::CountBuilt(const std::string& prefix) {
    // Adds up pieces, not paths: two of "Towers/Tower_0" and one of "Towers/Tower_1" count as 3
    // for the prefix "Towers/".
    int count = 0;
    for (const auto& [path, n] : Built())
        if (path.starts_with(prefix)) count += n;
    return count;
}

void CampSceneTest::Purchase(int wallLevel, int archersLevel) {
    game::PlayerPrefsController::WallLvl = wallLevel;
    game::PlayerPrefsController::ArchersLvl = archersLevel;
    // The levels must be set before the rebuild. The step after it lets the frame end, so that
    // pieces destroyed by the rebuild are gone before a test counts.
    Upgrades().SetInitialStructure(false);
    Step();
}

void CampPicturesTest::SetUp() {
    WithGameWindow::SetUp();
    // The squad templates are added because this fixture shows the game's own units and not only
    // scenery.
    game::RegisterCohortTemplates();
}

bool CampPicturesTest::Open() {
    if (!gameWindow->Open(960, 540)) return false;
    gameWindow->DrawInterface(false);
    return true;
}

void CampPicturesTest::Shoot(const std::string& name) {
    // A failed ASSERT leaves only this helper, without a picture. The calling test goes on.
    ASSERT_TRUE(gameWindow->Frame());
    gameWindow->Shot(name);
}

}  // namespace battletest
