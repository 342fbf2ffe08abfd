/*
 * Drops five boulders around a point and removes the shower some time after the last one is down.
 * The builder gives each boulder its index and the shower it belongs to, which are what it needs
 * to report through IsStucked and PlaySfxHit. Start pushes the bodies once, and Update waits for
 * all the flags before it begins the countdown. The flags and bouldersBodyArray must keep the same
 * length and order.
 */
#include "game/battle/BattleEffects.h"
#include "game/battle/BouldersShower.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/platform/Random.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/time/Time.h"
#include "game/battle/ArrowBoulderBehaviour.h"
#include "game/battle/MainController.h"
#include "game/battle/PowerBoulderBehaviour.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/GameSounds.h"

namespace game {
namespace {

using engine::Vector3;

bool MapBattle() {
    const WorldScreen s = MainController::worldScreen;
    return s == WorldScreen::Attack || s == WorldScreen::AttackStarted;
}

}  // namespace

void BouldersShower::Awake() {
    audioSource = GetComponent<engine::AudioSource>();
    isStucked.assign(bouldersBodyArray.size(), false);
}

void BouldersShower::Start() {
    const bool map = MapBattle();
    for (auto& body : bouldersBodyArray) {
        if (!body) continue;
        // The sideways push follows the shower's half turn in map battles, so the boulders still
        // head for the point. At 200 sideways and 1000 down, a fall of 9 units drifts about 1.8
        // before gravity is counted, which makes up for most of the 2.2 they start behind.
        const float x = engine::Random::Range(100.0f, 300.0f) * (map ? -1.0f : 1.0f);
        body->AddForce({x, engine::Random::Range(-1100.0f, -800.0f), 0});
    }
    if (PlayerPrefsController::isSfx && sfxStart && audioSource)
        audioSource->PlayOneShot(
            sfxStart, AudioPrefsController::Battle(AudioPrefsController::volumeBattlePowerBoulderStart));
}

void BouldersShower::IsStucked(int index, bool value) {
    // An index without a flag is ignored: with five boulders, both -1 and 5 do nothing.
    if (index >= 0 && static_cast<size_t>(index) < isStucked.size())
        isStucked[static_cast<size_t>(index)] = value;
}

void BouldersShower::PlaySfxHit() {
    // Only a sound actually played counts: with effects switched on later, a later boulder is heard.
    if (playedSfxHit || !PlayerPrefsController::isSfx) return;
    playedSfxHit = true;
    if (sfxHit && audioSource)
        audioSource->PlayOneShot(
            sfxHit, AudioPrefsController::Battle(AudioPrefsController::volumeBattlePowerBoulderHit));
}

void BouldersShower::Update() {
    // Once set, allStucked stays set, so clearing a flag later does not halt the countdown.
    if (!allStucked) {
        // Starting from true means a shower with no boulders counts as down and still removes
        // itself.
        bool all = true;
        for (bool stuck : isStucked) all = all && stuck;
        allStucked = all;
        // When the last flag has just been set, the code runs on and the countdown starts in this
        // same frame.
        if (!allStucked) return;
    }
    timeToDestroy -= engine::Time::deltaTime();
    if (timeToDestroy <= 0.0f) engine::Destroy(&gameObject());
}

engine::Ref<BouldersShower> BouldersShower::SpawnAt(Vector3 point) {
    engine::GameObject* g = engine::Instantiate(engine::Resources::Load(kPath), point,
                                                engine::Quaternion::Euler(0, MapBattle() ? 180.0f : 0.0f, 0));
    return g ? engine::Ref<BouldersShower>(g->GetComponent<BouldersShower>()) : engine::Ref<BouldersShower>();
}

namespace {

constexpr int kShowerBoulders = 5;
constexpr float kShowerBlastRadius = 1.4f;

void BuildShowerBoulder(engine::GameObject& root, BouldersShower& shower, int i) {
    engine::GameObject* g = engine::GameObject::Create("Boulder_" + std::to_string(i), &root.transform());
    // Pushed sideways as they fall: they start up and behind the point so as to come down around it.
    const float z = static_cast<float>(i % 3 - 1) * 1.2f;
    // Boulder 3 starts at x -2.7, height 11.1 and z -1.2. Boulders 0 and 3 share a z lane, as do 1
    // and 4, but the height step keeps each pair 2.1 apart.
    g->transform().SetLocalPosition(
        {-2.2f - 0.5f * static_cast<float>(i % 2), 9.0f + 0.7f * static_cast<float>(i), z});
    g->SetLayer(engine::LayerMask::kIgnoreRaycast);
    BattleEffects::DressMissile(*g, BattleEffects::Missile::BoulderBig);
    auto* body = g->AddComponent<engine::Rigidbody>();
    // With a mass of 1 the forces in Start act as plain accelerations; another mass would change
    // where the boulders come down.
    body->SetMass(1.0f);
    auto* sphere = g->AddComponent<engine::SphereCollider>();
    // As a trigger the boulder reports what it touches without bouncing off it.
    sphere->SetIsTrigger(true);
    sphere->SetRadius(0.3f);
    engine::GameObject* blastObject = engine::GameObject::Create("Blast", &g->transform());
    blastObject->SetLayer(engine::LayerMask::kIgnoreRaycast);
    auto* blast = blastObject->AddComponent<engine::SphereCollider>();
    blast->SetIsTrigger(true);
    blast->SetRadius(kShowerBlastRadius);
    // Off while the boulder falls, so that only the 0.3 sphere reports contacts; the 1.4 blast
    // sphere is handed to the behaviour below.
    blast->SetEnabled(false);
    auto* boulder = g->AddComponent<PowerBoulderBehaviour>();
    // Equals the boulder's position in bouldersBodyArray, since the bodies are appended in the
    // same loop order, and so also selects its flag.
    boulder->boulderIndex = i;
    boulder->boulderShower = &shower;
    boulder->mySphereCollider = blast;
    // Loaded while the shower's template is being built, so the impact template has to be
    // registered by then.
    boulder->explosionTemplate = engine::Resources::Load(ArrowBoulderBehaviour::kImpactPath);
    shower.bouldersBodyArray.emplace_back(body);
}

}  // namespace

void BouldersShower::RegisterTemplates() {
    engine::Resources::RegisterTemplate(kPath, [](engine::GameObject& root) {
        root.AddComponent<engine::AudioSource>()->playOnAwake = false;
        auto* shower = root.AddComponent<BouldersShower>();
        for (int i = 0; i < kShowerBoulders; ++i) BuildShowerBoulder(root, *shower, i);
        // One flag per boulder, whether the shower's creation ran before its boulders were made or after.
        shower->isStucked.assign(shower->bouldersBodyArray.size(), false);
        shower->sfxStart = GameSounds::Clip(GameSounds::POWER_BOULDER_START);
        shower->sfxHit = GameSounds::Clip(GameSounds::POWER_BOULDER_HIT);
    });
}

}  // namespace game
