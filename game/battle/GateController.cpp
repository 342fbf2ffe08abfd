#include "game/battle/GateController.h"

#include <array>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/CohortSoldier.h"
#include "game/battle/MainController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AudioPrefsController.h"

namespace game {

namespace {

// Wall levels from which each decoration of a home wall shows, by gate level; -1: no such entry.
constexpr std::array<std::array<int, 5>, 4> kUpgradeThresholds{{
    {1, 5, -1, -1, -1},
    {10, 20, 24, 28, 32},
    {56, 64, 76, 92, -1},
    {132, 150, 156, 168, -1},
}};

void PlayOnce(const engine::Ref<engine::AudioSource>& source, const std::shared_ptr<engine::AudioClip>& clip,
              float factor) {
    if (!PlayerPrefsController::isSfx || !source || !clip) return;
    source->PlayOneShot(clip, AudioPrefsController::Battle(factor));
}

}  // namespace

std::string GateController::BrokenDoorPath(WorldScreen screen, Faction enemyFaction, int level) {
    const std::string digit = std::to_string(level);
    if (IsHomeScreen(screen)) return "Walls/BrokenDoorLvl" + digit;
    switch (enemyFaction) {
        case Faction::Italian:
            return "WallsEnemy/BrokenDoorItLvl" + digit;
        case Faction::Gallic:
            return "WallsEnemy/BrokenDoorGaLvl" + digit;
        case Faction::Iberian:
            return "WallsEnemy/BrokenDoorIbLvl" + digit;
        case Faction::Carthaginian:
            return "WallsEnemy/BrokenDoorCaLvl" + digit;
        case Faction::Roman:
            break;
    }
    return "";
}

int GateController::UpgradeThreshold(int level, int entry) {
    if (level < 0 || level >= static_cast<int>(kUpgradeThresholds.size()) || entry < 0 || entry >= 5) return -1;
    return kUpgradeThresholds[static_cast<std::size_t>(level)][static_cast<std::size_t>(entry)];
}

void GateController::Awake() {
    ZandoltInjector::the().SetObject<GateController>(engine::Ref<GateController>(this));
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

float GateController::GateLife() const {
    return mainController ? mainController->gateLifeActual : gateLifeActual;
}

void GateController::Hitted(float damage) {
    // A blow may land before the gate's first frame: the battle's controller is looked up then.
    if (!mainController) mainController = ZandoltInjector::the().InjectInstance<MainController>();
    float& life = mainController ? mainController->gateLifeActual : gateLifeActual;
    life -= damage;
    if (life <= 0.0f) {
        life = 0.0f;
        if (!isDestroyed) BreakGate();
    }
}

void GateController::BreakGate() {
    isDestroyed = true;
    for (const auto& leaf : {gateLeftTransform, gateRightTransform})
        if (leaf) leaf->gameObject().SetActive(false);
    const std::string path =
        BrokenDoorPath(MainController::worldScreen, EnemyPrefsController::FactionSelected, gateLevel);
    if (!path.empty() && engine::Resources::HasTemplate(path)) {
        engine::GameObject* pieces = engine::Instantiate(engine::Resources::Load(path), transform().position(),
                                                         engine::Quaternion{}, &transform());
        brokenDoor = engine::Ref<engine::GameObject>(pieces);
    } else {
        engine::Log::Warning("GateController: no broken gate " + path);
    }
    // With the collider gone the attackers walk through the gateway.
    if (!myBoxCollider) myBoxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    if (myBoxCollider) myBoxCollider->SetEnabled(false);
    PlayOnce(audioSource, sfxDestroyGate, AudioPrefsController::volumeBattleGateDestroy);
}

void GateController::OpenGate() {
    if (isDestroyed) return;
    if (!isOpen) PlayOnce(audioSource, sfxOpenGate, AudioPrefsController::volumeBattleGateOpen);
    isOpen = true;
    SwingLeaves(90.0f);
}

void GateController::SwingLeaves(float angle) {
    timeToCheckCloseCounter = 0.0f;
    engine::Tweens::Kill(engine::Ref<engine::Object>(&gameObject()));
    if (gateLeftTransform)
        engine::Tweens::LocalRotate(*gateLeftTransform, {0, -angle, 0}, kSwingSeconds)
            ->SetTarget(engine::Ref<engine::Object>(&gameObject()));
    if (gateRightTransform)
        engine::Tweens::LocalRotate(*gateRightTransform, {0, angle, 0}, kSwingSeconds)
            ->SetTarget(engine::Ref<engine::Object>(&gameObject()));
}

bool GateController::DefenderInside() const {
    const float gateX = transform().position().x;
    for (engine::GameObject* object : engine::GameObject::FindGameObjectsWithTag(kDefenderTag)) {
        if (object->transform().position().x > gateX) continue;
        auto* soldier = object->GetComponent<CohortSoldier>();
        // A tagged object that is no soldier holds the gate as a living one would.
        if (!soldier || soldier->statsHP > 0.0f) return true;
    }
    return false;
}

void GateController::Update() {
    if (!isOpen) return;
    timeToCheckCloseCounter += engine::Time::deltaTime();
    if (timeToCheckCloseCounter < timeToCheckClose) return;
    if (DefenderInside() || isDestroyed) return;
    isOpen = false;
    SwingLeaves(0.0f);
}

void GateController::RestartGate() {
    isDestroyed = false;
    for (const auto& leaf : {gateLeftTransform, gateRightTransform})
        if (leaf) leaf->gameObject().SetActive(true);
    if (!myBoxCollider) myBoxCollider = engine::Ref<engine::BoxCollider>(GetComponent<engine::BoxCollider>());
    if (myBoxCollider) myBoxCollider->SetEnabled(true);
    if (brokenDoor) engine::Destroy(brokenDoor.get());
    brokenDoor = {};
}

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
    if (IsHomeScreen(screen)) return;
    const bool enemyCity = screen == WorldScreen::Attack || screen == WorldScreen::AttackStarted;
    for (const auto& banner : bannersArray)
        if (banner) banner->SetActive(enemyCity);
}

void BrokenDoorController::Start() {
    for (const auto& body : rigidBodiesArray) {
        if (body)
            body->AddForce({engine::Random::Range(forceExplosionFrom, forceExplosionTo), 0, 0},
                           engine::ForceMode::Impulse);
    }
}

}  // namespace game
