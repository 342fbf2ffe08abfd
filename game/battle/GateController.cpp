/*
 * Builds the walls, gateways and broken gates as templates, and runs the gate during a battle. The
 * wall builder attaches the controller to the gate and hands it the leaves, sounds, decorations
 * and banners that its methods later work on. Damage enters through Hitted, which lowers the life
 * kept by the battle's controller when there is one, and at zero goes on to BreakGate; RestartGate
 * puts the leaves and collider back. OpenGate swings the leaves and starts a wait, after which
 * Update closes them once no living defender is left inside. Wall and broken gate both size
 * themselves from WalkwayHeight, so the pieces fit the gateway they replace.
 */
#include "game/battle/GateController.h"

#include <algorithm>
#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/ParticleSystem.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/art/SceneryKit.h"
#include "game/art/SceneryPainter.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {

using art::AddBox;
using art::AddPicture;
using art::AddPivot;
using art::Rgba;
namespace pal = art::pal;

constexpr float kBaseWalkway = 3.0f;  // the lowest wall's walkway; the taller models add their altitude
// The gateway spans z from -1.5 to 1.5. Wall segments, boundaries, towers and leaf hinges are all
// measured from this edge, so changing it moves them together.
constexpr float kGateHalfWidth = 1.5f;

// How each people builds: stone or timber, and the trim of its gate.
struct WallLook {
    Faction faction;
    // Also becomes the gate's level. It feeds the walkway's height, and from 2 upwards it adds the
    // towers beside the gate.
    int model;
    // Used in timber walls too, for the footing under the palisade and for the lintel.
    Rgba stone;
    bool timber;  // a palisade over a stone footing
};

WallLook LookOf(Faction faction, int model) {
    // A new camp starts behind a palisade; the Gauls always build in timber.
    const bool timber = faction == Faction::Gallic || (faction == Faction::Roman && model == 0);
    return {faction, model, art::PeopleStone(faction), timber};
}

// The code is the part of the template paths that tells one enemy people from another. Roman has
// none, which the path makers below turn into an empty path.
const char* EnemyCode(Faction faction) {
    switch (faction) {
        case Faction::Italian: return "It";
        case Faction::Gallic: return "Ga";
        case Faction::Iberian: return "Ib";
        case Faction::Carthaginian: return "Ca";
        case Faction::Roman: break;
    }
    return "";
}

void BuildWall(engine::GameObject& root, const WallLook& look) {
    // Everything above the ground hangs on this height: teeth, lintel, flags and braziers are all
    // placed relative to it.
    const float top = GateController::WalkwayHeight(look.faction, look.model);
    // Keeps at least 0.4 of wall above the gateway for the lintel. The lowest walkway, 3.0, gives
    // 2.6, and the cap holds the same opening under taller walls.
    const float opening = std::min(2.6f, top - 0.4f);
    auto surface = art::StoneTexture(look.stone, 3 + look.model);
    auto timber = art::TimberTexture(look.faction == Faction::Gallic ? pal::Wood : pal::WoodDark.Shade(1.3f));
    // A stone wall is footing all the way up. Under a palisade it takes 30% of the height, at most
    // 1: a top of 3.0 gives 0.9 of stone and 2.1 of timber, while 4.22 gives 1.0 and 3.22.
    const float footing = look.timber ? std::min(1.0f, top * 0.3f) : top;

    for (int side : {-1, 1}) {
        const float s = static_cast<float>(side);
        for (int k = 0; k < 3; ++k) {
            // Three segments of 2.5 with centres 2.75, 5.25 and 7.75 from the middle, so each side
            // runs without gaps from the gateway's edge at 1.5 out to 9.0.
            const float z = s * (kGateHalfWidth + 1.25f + 2.5f * k);
            const std::string n = (side < 0 ? "WallLeft_" : "WallRight_") + std::to_string(k);
            AddBox(root, n, {0, footing / 2, z}, {2, footing, 2.5f}, surface);
            if (look.timber) AddBox(root, n + "_Palisade", {0.2f, footing + (top - footing) / 2, z}, {1.2f, top - footing, 2.5f}, timber);
        }
        // Attackers walk into the wall, never through it, on either side of the gateway.
        engine::GameObject& boundary = AddPivot(root, side < 0 ? "WallBoundarieLeft" : "WallBoundarieRight",
                                                {0, top / 2, s * (kGateHalfWidth + 3.75f)});
        boundary.SetTag("WallBoundarie");
        // One collider covers all three segments of the side: centred at 5.25 and 7.5 long, it too
        // reaches from 1.5 to 9.0. Change the segments' count or width and this must follow.
        boundary.AddComponent<engine::BoxCollider>()->SetSize({2, top, 7.5f});
        // Teeth along the front of the walkway.
        for (int k = 0; k < 8; ++k) {
            const float z = s * (kGateHalfWidth + 0.5f + k);
            if (look.timber)
                AddBox(root, "Stake", {0.6f, top + 0.3f, z}, {0.25f, 0.6f, 0.3f}, timber);
            else
                AddBox(root, "Merlon", {0.8f, top + 0.25f, z}, {0.4f, 0.5f, 0.55f}, surface);
        }
    }
    // Closes the wall between the top of the opening and the walkway: from 2.6 to 3.0 on the
    // lowest wall.
    AddBox(root, "Lintel", {0, opening + (top - opening) / 2, 0}, {2, top - opening, 2 * kGateHalfWidth}, surface);
    if (look.model >= 2)  // towers flank the gate of the greater walls
        for (float z : {-1.0f, 1.0f})
            AddBox(root, "GateTower", {0, (top + 1.2f) / 2, z * (kGateHalfWidth + 0.8f)}, {2.4f, top + 1.2f, 1.6f}, surface);

    // The gate is an object of its own inside the wall, so its tag, collider, sound and controller
    // belong to the gateway alone and BreakGate can open it without touching the wall.
    engine::GameObject& gate = AddPivot(root, "Gate", {});
    gate.SetTag(GateController::kGateTag);
    auto* collider = gate.AddComponent<engine::BoxCollider>();
    collider->SetSize({2, opening, 2 * kGateHalfWidth});
    collider->SetCenter({0, opening / 2, 0});
    gate.AddComponent<engine::AudioSource>()->playOnAwake = false;
    auto* controller = gate.AddComponent<GateController>();
    controller->sfxOpenGate = GameSounds::Clip(GameSounds::GATE_OPEN);
    controller->sfxDestroyGate = GameSounds::Clip(GameSounds::GATE_DESTROY);
    // Must match the model: BreakGate picks the broken gate by it and SetWallUpgrades picks the
    // row of thresholds.
    controller->gateLevel = look.model;
    auto leafTexture = art::TimberTexture(pal::WoodDark.Shade(1.2f));
    // Each leaf turns about its hinge at the gateway's edge.
    engine::GameObject& left = AddPivot(gate, "GateLeft", {1.0f, 0, -kGateHalfWidth});
    // Offset by half its width from the hinge, so the left leaf covers z from -1.5 to 0 and the
    // right one 0 to 1.5; closed, they meet in the middle.
    AddBox(left, "Leaf", {0, opening / 2, kGateHalfWidth / 2}, {0.15f, opening, kGateHalfWidth}, leafTexture);
    engine::GameObject& right = AddPivot(gate, "GateRight", {1.0f, 0, kGateHalfWidth});
    AddBox(right, "Leaf", {0, opening / 2, -kGateHalfWidth / 2}, {0.15f, opening, kGateHalfWidth}, leafTexture);
    controller->gateLeftTransform = &left.transform();
    controller->gateRightTransform = &right.transform();

    // Decorations the wall earns with its level: banners over the gate, shields along the front,
    // braziers on the gatehouse, a second row of teeth, a hedge of spikes before the gate.
    const Rgba cloth = art::PeopleCloth(look.faction);
    // The order matters: an entry's place here is the column SetWallUpgrades reads in the
    // threshold table. A new decoration goes at the end, with a threshold of its own.
    std::vector<engine::GameObject*> upgrades;
    engine::GameObject& u0 = AddPivot(root, "Upgrade_0", {});
    AddPicture(u0, "Flag", {1.1f, top - 0.2f, -1.0f}, {0.45f, 0.9f}, art::BannerTexture(look.faction));
    AddPicture(u0, "Flag", {1.1f, top - 0.2f, 1.0f}, {0.45f, 0.9f}, art::BannerTexture(look.faction));
    upgrades.push_back(&u0);
    engine::GameObject& u1 = AddPivot(root, "Upgrade_1", {});
    // The first two shields go left and the last two right, at z -3, -5, 3 and 5.
    for (int k = 0; k < 4; ++k)
        AddBox(u1, "Shield", {1.05f, top * 0.6f, (k < 2 ? -1.0f : 1.0f) * (3.0f + 2.0f * (k % 2))}, {0.1f, 0.6f, 0.6f},
               nullptr, cloth);
    upgrades.push_back(&u1);
    // Unlike the other decorations' pivots this one is not at the wall's origin, so the braziers'
    // places below are relative to the walkway.
    engine::GameObject& u2 = AddPivot(root, "Upgrade_2", {0.6f, top + 0.1f, 0});
    for (float z : {-1.2f, 1.2f}) {
        engine::GameObject& fire = AddPivot(u2, "Brazier", {0, 0.3f, z}, {-90, 0, 0});
        AddBox(fire, "Bowl", {0, 0, 0}, {0.35f, 0.35f, 0.25f}, nullptr, pal::IronDark);
        art::AddParticles(fire, pal::Fire, 0.35f, 0.8f, 0.7f, 0, 14);
    }
    upgrades.push_back(&u2);
    engine::GameObject& u3 = AddPivot(root, "Upgrade_3", {});
    for (int k = 0; k < 6; ++k)
        AddBox(u3, "Merlon", {-0.8f, top + 0.2f, (k < 3 ? -1.0f : 1.0f) * (3.0f + 2.0f * (k % 3))}, {0.3f, 0.4f, 0.5f},
               surface);
    upgrades.push_back(&u3);
    engine::GameObject& u4 = AddPivot(root, "Upgrade_4", {});
    for (int k = 0; k < 5; ++k)
        AddBox(u4, "Spike", {1.6f, 0.25f, -1.2f + 0.6f * k}, {0.1f, 0.5f, 0.1f}, nullptr, pal::Wood);
    upgrades.push_back(&u4);
    for (auto* u : upgrades) controller->upgradesArray.push_back(u);
    // Kept apart from the decorations because banners follow the screen, not the wall's level; see
    // SetWallUpgrades.
    for (int k = 0; k < 2; ++k) {
        engine::GameObject& banner =
            AddPicture(root, "Banner_" + std::to_string(k), {1.2f, top - 1.6f, k ? 4.5f : -4.5f}, {0.7f, 1.4f},
                       art::BannerTexture(look.faction));
        controller->bannersArray.push_back(&banner);
    }
}

void BuildBrokenDoor(engine::GameObject& root, Faction faction, int model) {
    // The same sum as in BuildWall. The two must stay alike, or the pieces no longer suit the
    // gateway's height.
    const float opening = std::min(2.6f, GateController::WalkwayHeight(faction, model) - 0.4f);
    auto* controller = root.AddComponent<BrokenDoorController>();
    auto leafTexture = art::TimberTexture(art::pal::WoodDark.Shade(1.2f));
    for (int k = 0; k < 2; ++k) {
        engine::GameObject& piece = AddBox(root, "Piece_" + std::to_string(k),
                                           {1.3f, opening * 0.3f, k ? 0.8f : -0.8f}, {0.15f, opening * 0.55f, 1.3f},
                                           leafTexture);
        piece.transform().SetLocalEulerAngles({k ? 20.0f : -25.0f, 0, k ? -15.0f : 10.0f});
        piece.AddComponent<engine::BoxCollider>()->SetSize({0.15f, opening * 0.55f, 1.3f});
        // Only the two large pieces get a body and are pushed by BrokenDoorController::Start; the
        // splinters stay where they are put.
        controller->rigidBodiesArray.push_back(piece.AddComponent<engine::Rigidbody>());
    }
    for (int k = 0; k < 3; ++k)
        AddBox(root, "Splinter", {1.6f + 0.3f * k, 0.05f, -0.6f + 0.5f * k}, {0.5f, 0.08f, 0.12f}, nullptr,
               art::pal::Wood);
    engine::GameObject& dust = AddPivot(root, "Dust", {1.2f, 0.3f, 0}, {-90, 0, 0});
    art::AddParticles(dust, art::pal::Dust, 0.9f, 2.0f, 1.2f, 24, 0).shapeAngle = 70;
}


// Wall levels from which each decoration of a home wall shows, by gate level; -1: no such entry.
constexpr std::array<std::array<int, 5>, 4> kUpgradeThresholds{{
    {1, 5, -1, -1, -1},
    {10, 20, 24, 28, 32},
    {56, 64, 76, 92, -1},
    {132, 150, 156, 168, -1},
}};

void PlayOnce(const engine::Ref<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip,
              float factor) {
    // Silent when effects are switched off, or when the source or the clip is missing, so callers
    // need not check.
    if (!PlayerPrefsController::isSfx || !source || !clip) return;
    source->PlayOneShot(clip, AudioPrefsController::Battle(factor));
}

}  // namespace

// At home the people passed in is ignored. Elsewhere a people without an enemy code gives an empty
// path, with no digit added, so that BreakGate can tell there is nothing to load.
std::string GateController::BrokenDoorPath(WorldScreen screen, Faction enemyFaction, int level) {
    const std::string digit = std::to_string(level);
    if (IsHomeScreen(screen)) return BROKEN_DOOR_PATH + digit;
    const std::string prefix = EnemyBrokenDoorPath(enemyFaction);
    return prefix.empty() ? prefix : prefix + digit;
}

int GateController::UpgradeThreshold(int level, int entry) {
    // Both bounds are checked before the casts, since a negative index would turn into a huge one.
    // Anything outside the table reads as no entry: level 1, entry 2 gives 24, while level 4 gives
    // -1.
    if (level < 0 || level >= static_cast<int>(kUpgradeThresholds.size()) || entry < 0 || entry >= 5) return -1;
    return kUpgradeThresholds[static_cast<std::size_t>(level)][static_cast<std::size_t>(entry)];
}

void GateController::Awake() {
    ZandoltInjector::the().SetObject<GateController>(engine::Ref<GateController>(this));
    // The gate holds the attackers back; the defenders it opens for walk out through its collider.
    gameObject().SetLayer(BattleLayers::Layer(BattleLayers::GATE));
    BattleLayers::LetDefendersThroughGate();
}

void GateController::Start() {
    myBoxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    audioSource = engine::Ref<engine::AudioSource>(GetComponent<engine::AudioSource>());
    mainController = ZandoltInjector::the().InjectInstance<MainController>();
}

void GateController::OnDestroy() {
    // Only our own entry: a newer gate may have registered since.
    if (ZandoltInjector::the().InjectInstance<GateController>().get() == this)
        ZandoltInjector::the().RemoveObject<GateController>(false);
}

// Does no lookup of its own: until Start or a first blow has found the battle's controller, it
// answers with the gate's own value.
float GateController::GateLife() const {
    return mainController ? mainController->gateLifeActual : gateLifeActual;
}

void GateController::Hitted(float damage) {
    // A blow may land before the gate's first frame: the battle's controller is looked up then.
    if (!mainController) mainController = ZandoltInjector::the().InjectInstance<MainController>();
    // A reference, so that the subtraction and the clamp below act on whichever life is in use.
    float& life = mainController ? mainController->gateLifeActual : gateLifeActual;
    life -= damage;
    if (life <= 0.0f) {
        // Held at zero so the life never reads negative: 5 less a blow of 8 leaves 0, not -3.
        // Further blows come through here again, and isDestroyed keeps them from breaking the gate
        // twice.
        life = 0.0f;
        if (!isDestroyed) BreakGate();
    }
}

void GateController::BreakGate() {
    isDestroyed = true;
    // Hidden, not destroyed, because RestartGate shows the same leaves again.
    for (const auto& leaf : {gateLeftTransform, gateRightTransform})
        if (leaf) leaf->gameObject().SetActive(false);
    const std::string path =
        BrokenDoorPath(MainController::worldScreen, EnemyPrefsController::FactionSelected, gateLevel);
    if (!path.empty() && engine::Resources::HasTemplate(path)) {
        engine::GameObject* pieces = engine::Instantiate(engine::Resources::Load(path), transform().position(),
                                                         engine::Quaternion{}, &transform());
        // Remembered so that RestartGate can clear the pieces away.
        brokenDoor = engine::Ref<engine::GameObject>(pieces);
    } else {
        // A missing template costs only the look: the gate still loses its collider and sounds its
        // fall.
        engine::Log::Warning("GateController: no broken gate " + path);
    }
    // With the collider gone the attackers walk through the gateway.
    if (!myBoxCollider) myBoxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    if (myBoxCollider) myBoxCollider->SetEnabled(false);
    PlayOnce(audioSource, sfxDestroyGate, AudioPrefsController::volumeBattleGateDestroy);
}

void GateController::OpenGate() {
    if (isDestroyed) return;
    // Sounds only on the change from closed to open. A call on an open gate still goes on to
    // SwingLeaves, which starts the wait again, so repeated calls hold the gate open.
    if (!isOpen) PlayOnce(audioSource, sfxOpenGate, AudioPrefsController::volumeBattleGateOpen);
    isOpen = true;
    SwingLeaves(90.0f);
}

void GateController::SwingLeaves(float angle) {
    timeToCheckCloseCounter = 0.0f;
    // Both leaf tweens carry the gate's object as their target, so this one call ends any swing
    // still running. Without it an opening and a closing could pull at the same leaf at once.
    engine::Tweens::Kill(engine::Ref<engine::Object>(&gameObject()));
    if (gateLeftTransform)
        engine::Tweens::LocalRotate(*gateLeftTransform, {0, -angle, 0}, kSwingSeconds)
            ->SetTarget(engine::Ref<engine::Object>(&gameObject()));
    if (gateRightTransform)
        engine::Tweens::LocalRotate(*gateRightTransform, {0, angle, 0}, kSwingSeconds)
            ->SetTarget(engine::Ref<engine::Object>(&gameObject()));
}

// Inside means at or behind the gate along x; a defender counts as out only once its x is greater
// than the gate's. The dead are passed over, or a body left inside would hold the gate open.
bool GateController::DefenderInside() const {
    const float gateX = transform().position().x;
    bool inside = false;
    engine::GameObject::ForEachWithTag(kDefenderTag, [&](engine::GameObject* object) {
        if (inside || object->transform().position().x > gateX) return;
        auto* soldier = CohortSoldier::Of(*object);
        // A tagged object that is no soldier holds the gate as a living one would.
        if (!soldier || soldier->statsHP > 0.0f) inside = true;
    });
    return inside;
}

void GateController::Update() {
    if (!isOpen) return;
    timeToCheckCloseCounter += engine::Time::deltaTime();
    // The counter goes back to zero only in SwingLeaves. Once the wait is over, the look for
    // defenders is therefore repeated every frame until the gate can close.
    if (timeToCheckCloseCounter < timeToCheckClose) return;
    if (DefenderInside() || isDestroyed) return;
    isOpen = false;
    SwingLeaves(0.0f);
}

// Restores the gate's body only. The life is not touched here, and neither is isOpen: a gate that
// fell while open is closed by Update when its conditions are met.
void GateController::RestartGate() {
    isDestroyed = false;
    for (const auto& leaf : {gateLeftTransform, gateRightTransform})
        if (leaf) leaf->gameObject().SetActive(true);
    if (!myBoxCollider) myBoxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    if (myBoxCollider) myBoxCollider->SetEnabled(true);
    if (brokenDoor) engine::Destroy(brokenDoor.get());
    brokenDoor = {};
}

// Hides every decoration first, so a call after a change of level or screen starts afresh. Away
// from home all of them show; at home each needs the wall's level to reach its threshold. With
// gate level 1 and wall level 24 the first three show (10, 20, 24) and the last two (28, 32) stay
// hidden.
void GateController::SetWallUpgrades() {
    for (const auto& entry : upgradesArray)
        if (entry) entry->SetActive(false);
    const WorldScreen screen = MainController::worldScreen;
    for (std::size_t k = 0; k < upgradesArray.size(); ++k) {
        if (!upgradesArray[k]) continue;
        if (!IsHomeScreen(screen)) {
            upgradesArray[k]->SetActive(true);
            continue;
        }
        const int threshold = UpgradeThreshold(gateLevel, static_cast<int>(k));
        if (threshold >= 0 && PlayerPrefsController::WallLvl >= threshold) upgradesArray[k]->SetActive(true);
    }
    // At home the banners are left as they are; on the other screens they show only during an
    // attack on an enemy city.
    if (IsHomeScreen(screen)) return;
    const bool enemyCity = screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted;
    for (const auto& banner : bannersArray)
        if (banner) banner->SetActive(enemyCity);
}

// Gives the path without its model digit, which the caller adds: Italian with model 2 becomes
// WallsEnemy/WallItLvl2.
std::string GateController::EnemyWallPath(Faction faction) {
    const char* code = EnemyCode(faction);
    return *code ? std::string("WallsEnemy/Wall") + code + "Lvl" : std::string();
}

std::string GateController::EnemyBrokenDoorPath(Faction faction) {
    const char* code = EnemyCode(faction);
    return *code ? std::string("WallsEnemy/BrokenDoor") + code + "Lvl" : std::string();
}

float GateController::WalkwayHeight(Faction faction, int model) {
    // The same heights the camp builder lifts the archers by, per people and model.
    static constexpr float kAltitude[4] = {0.0f, 0.71f, 1.22f, 1.92f};
    // Peoples lack some heights, so the model is folded onto those they have: an Iberian model 0
    // or 1 counts as 2 and gives 3.0 + 1.22 = 4.22, and an Italian model 3 is lowered to 2. Only
    // Roman walls use all four.
    int m = std::clamp(model, 0, 3);
    switch (faction) {
        case Faction::Italian: m = std::min(m, 2); break;
        case Faction::Gallic: m = 2; break;
        case Faction::Iberian: m = m == 3 ? 3 : 2; break;
        case Faction::Carthaginian: m = 3; break;
        case Faction::Roman: break;
    }
    return kBaseWalkway + kAltitude[m];
}

void GateController::RegisterTemplates() {
    // Each builder captures its model and people by value, as it may run long after these loops
    // have ended. Every enemy people gets every model, even where the heights coincide, because
    // the model still decides the towers and the gate's level.
    for (int model = 0; model < kWallModels; ++model) {
        const std::string n = std::to_string(model);
        engine::Resources::RegisterTemplate(WALL_PATH + n,
                                            [model](engine::GameObject& root) { BuildWall(root, LookOf(Faction::Roman, model)); });
        engine::Resources::RegisterTemplate(BROKEN_DOOR_PATH + n, [model](engine::GameObject& root) {
            BuildBrokenDoor(root, Faction::Roman, model);
        });
        // Roman is left out: it has no enemy paths and is registered above under the home ones.
        for (Faction f : {Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian}) {
            engine::Resources::RegisterTemplate(EnemyWallPath(f) + n,
                                                [f, model](engine::GameObject& root) { BuildWall(root, LookOf(f, model)); });
            engine::Resources::RegisterTemplate(EnemyBrokenDoorPath(f) + n,
                                                [f, model](engine::GameObject& root) { BuildBrokenDoor(root, f, model); });
        }
    }
}

void BrokenDoorController::Start() {
    for (const auto& body : rigidBodiesArray) {
        if (body)
            body->AddForce({engine::Random::Range(forceExplosionFrom, forceExplosionTo), 0, 0},
                           engine::ForceMode::Impulse);
    }
}

}  // namespace game
