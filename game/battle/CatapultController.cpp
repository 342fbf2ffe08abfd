/*
 * Builds the catapult model and runs its shot cycle. SetInitialStatus strips the decorations the
 * level has not earned and loads the first set; ShootBoulder then starts two things side by side,
 * a delayed FireBoulders that lets the boulders go and the swing of the arm, whose return ends in
 * LoadBoulders. Update meanwhile fills timeReloadCounter, which ShootBoulder empties.
 * bouldersArray and bouldersScriptArray hold only what lies on the arm, so a set leaves both lists
 * as it is thrown.
 */
#include "game/battle/CatapultController.h"

#include <algorithm>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Random.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/art/SceneryKit.h"
#include "game/art/SceneryPainter.h"
#include "game/battle/ArrowBoulderBehaviour.h"
#include "game/battle/MainController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/AudioPrefsController.h"
#include "game/battle/BattleSounds.h"
#include "game/services/GameSounds.h"

namespace game {

namespace {

using art::AddBox;
using art::AddPivot;
namespace pal = art::pal;

// A frame on four wheels facing the field (+x); the arm lies back toward -x and swings up and over
// when turned about its local z toward -75°.
void BuildCatapult(engine::GameObject& root) {
    auto wood = art::TimberTexture(pal::Wood);
    AddBox(root, "Frame", {0, 0.45f, 0}, {2.4f, 0.25f, 1.2f}, wood);
    for (float z : {-0.5f, 0.5f}) {
        AddBox(root, "Upright", {0.35f, 0.95f, z}, {0.2f, 0.9f, 0.15f}, wood);
        // z * 1.3 puts the wheels at ±0.65; being 0.1 thick, their inner faces meet the frame's
        // sides at ±0.6.
        for (float x : {-0.9f, 0.9f}) AddBox(root, "Wheel", {x, 0.3f, z * 1.3f}, {0.6f, 0.6f, 0.1f}, nullptr, pal::WoodDark);
    }
    AddBox(root, "Stop", {0.35f, 1.45f, 0}, {0.2f, 0.2f, 1.2f}, wood);
    auto* catapult = root.AddComponent<CatapultController>();
    engine::GameObject& arm = AddPivot(root, "Arm", {0.35f, 0.9f, 0});
    AddBox(arm, "Beam", {-0.85f, 0.08f, 0}, {1.8f, 0.14f, 0.14f}, wood);
    AddBox(arm, "Cup", {-1.75f, 0.15f, 0}, {0.4f, 0.12f, 0.4f}, nullptr, pal::WoodDark);
    // The cup marker hangs on the arm, so it swings along. At rest it lies at x 0.35 - 1.75 = -1.4
    // and y 0.9 + 0.35 = 1.25 in the root's space; at -75° it has come to about x 0.24, y 2.68,
    // almost straight above the axle.
    engine::GameObject& cup = AddPivot(arm, "BoulderPosition", {-1.75f, 0.35f, 0});
    catapult->catapultArmTransform = &arm.transform();
    catapult->boulderPosition = &cup.transform();

    const art::Rgba cloth = art::PeopleCloth(Faction::Roman);
    engine::GameObject& u0 = AddPivot(root, "Upgrade_0", {});
    AddBox(u0, "Counterweight", {0.35f, 0.65f, 0}, {0.5f, 0.3f, 0.5f}, art::StoneTexture(pal::Stone, 2));
    engine::GameObject& u1 = AddPivot(root, "Upgrade_1", {});
    for (float z : {-0.62f, 0.62f}) AddBox(u1, "Shield", {0.9f, 0.7f, z}, {0.5f, 0.5f, 0.06f}, nullptr, cloth);
    engine::GameObject& u2 = AddPivot(root, "Upgrade_2", {});
    AddBox(u2, "Bands", {0, 0.45f, 0}, {2.45f, 0.08f, 1.25f}, nullptr, pal::IronDark);
    engine::GameObject& u3 = AddPivot(root, "Upgrade_3", {});
    art::AddPicture(u3, "Flag", {-1.1f, 0.55f, -0.6f}, {0.4f, 0.8f}, art::BannerTexture(Faction::Roman));
    // The order matters: SetInitialStatus pairs each index here with the level bound of the same
    // index.
    for (auto* u : {&u0, &u1, &u2, &u3}) catapult->upgradesObject.push_back(u);
    // Awake looks this source up on the same object, so it has to be in place before Awake runs.
    // Without it PlayOne stays silent.
    root.AddComponent<engine::AudioSource>()->playOnAwake = false;
    catapult->sfxShoot = BattleClipList(GameSounds::CATAPULT_SHOOT);
    catapult->sfxReload = BattleClipList(GameSounds::CATAPULT_RELOAD);
    catapult->boulderBigTemplate = engine::Resources::Load(ArrowBoulderBehaviour::kBoulderBigPath);
    catapult->boulderSmallTemplate = engine::Resources::Load(ArrowBoulderBehaviour::kBoulderSmallPath);
}

// Plays one clip picked at random, or nothing when sound is off, the source is gone or the list is
// empty. The empty test also protects the index below. Callers pass the plain volume, since the
// battle scaling is applied here.
void PlayOne(engine::AudioSource* source, const std::vector<std::shared_ptr<engine::AudioClip>>& clips, float volume) {
    if (!PlayerPrefsController::isSfx || !source || clips.empty()) return;
    source->PlayOneShot(clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))],
                        AudioPrefsController::Battle(volume));
}

}  // namespace

// The reload length is copied once; a later change of the config value does not reach a catapult
// that is already awake.
void CatapultController::Awake() {
    timeReload = ConfigPrefsController::cooldownCatapult;
    audioSource = GetComponent<engine::AudioSource>();
}

// The delayed release is registered under this object and captures a bare this, so it must be
// killed before the object goes. The swing runs on the arm's transform and needs a kill of its
// own.
void CatapultController::OnDestroy() {
    engine::Tweens::Kill(engine::Ref<engine::Object>(this));
    if (catapultArmTransform) engine::Tweens::Kill(engine::Ref<engine::Object>(catapultArmTransform.get()));
}

// The amount timeReloadCounter gains per second, not a duration. For instance, a base of 1 with
// 0.02 per level gives 1 * (1 + 0.02 * 50) = 2 at level 50, and a timeReload of 10 is then full
// after 5 seconds.
float CatapultController::ReloadPerSecond() {
    const int level = MainController::worldScreen == WorldScreen::AttackStarted ? EnemyPrefsController::CatapultLvl
                                                                               : PlayerPrefsController::CatapultLvl;
    using Config = ConfigPrefsController;
    return Config::cooldownCatapultBase * (1.0f + Config::cooldownCatapultPerLevel * static_cast<float>(level));
}

// Damage of a single boulder, linear in the ammunition's level: a base of 10 with 2 per level
// gives 20 at level 5. On an attack screen the level is the enemy's and the player's general tech
// is left out; the card factor multiplies the result in both cases. A kind that matches neither
// branch yields 0.
float CatapultController::BoulderDamage(CatapultAmmoType ammo) {
    using Config = ConfigPrefsController;
    using Player = PlayerPrefsController;
    const bool invasion = IsAttackScreen(MainController::worldScreen);
    float damage = 0.0f;
    if (ammo == CatapultAmmoType::Big) {
        const int level = invasion ? EnemyPrefsController::CatapultAmmoBigLvl : Player::CatapultAmmoBigLvl;
        damage = Config::damageCatapultAmmoBigBase + Config::damageCatapultAmmoBigPerLevel * static_cast<float>(level);
    } else if (ammo == CatapultAmmoType::Small) {
        const int level = invasion ? EnemyPrefsController::CatapultAmmoSmallLvl : Player::CatapultAmmoSmallLvl;
        damage =
            Config::damageCatapultAmmoSmallBase + Config::damageCatapultAmmoSmallPerLevel * static_cast<float>(level);
    }
    if (!invasion)
        damage *= 1.0f + Config::generalBaseCatapultDamagePerLevel *
                             static_cast<float>(Player::GeneralTechBase_CatapultDamage);
    return damage * CardsController::Power_Defence_DamageCatapult;
}

void CatapultController::Update() {
    // The cap keeps waiting time from piling up toward a second shot: a full counter stays at
    // timeReload however long the catapult idles.
    timeReloadCounter = std::min(timeReload, timeReloadCounter + engine::Time::deltaTime() * ReloadPerSecond());
}

void CatapultController::SetInitialStatus() {
    const int level =
        IsHomeScreen(MainController::worldScreen) ? PlayerPrefsController::CatapultLvl : EnemyPrefsController::CatapultLvl;
    static constexpr int kBounds[] = {10, 25, 50, 75};
    // A decoration stays once the level reaches its bound: at level 30 the first two (10 and 25)
    // remain and the last two (50 and 75) are destroyed. Destroyed ones cannot come back by
    // calling this again, so a higher level shows only on a freshly built model.
    for (std::size_t i = 0; i < upgradesObject.size() && i < std::size(kBounds); ++i)
        if (level < kBounds[i] && upgradesObject[i]) {
            engine::Destroy(upgradesObject[i].get());
            upgradesObject[i] = {};
        }
    LoadBoulders();
}

void CatapultController::ClearLoadedSet() {
    // Every purchase rebuilds the camp; a set still on the arm goes so that sets never pile up.
    for (const auto& boulder : bouldersArray)
        if (boulder) engine::Destroy(boulder.get());
    bouldersArray.clear();
    bouldersScriptArray.clear();
}

// Puts a fresh set on the arm: one big boulder, or kSmallVolley small ones. The old set is cleared
// first, even when the arm or cup is missing and nothing new can be loaded.
void CatapultController::LoadBoulders() {
    ClearLoadedSet();
    if (!catapultArmTransform || !boulderPosition) return;
    const bool small = catapultSelected == CatapultAmmoType::Small;
    const engine::TemplateRef& model = small ? boulderSmallTemplate : boulderBigTemplate;
    for (int i = 0; i < (small ? kSmallVolley : 1); ++i) {
        // Parented to the arm so that the boulder rides the swing until it is thrown.
        engine::GameObject* boulder = engine::Instantiate(model, catapultArmTransform.get());
        if (!boulder) break;
        engine::Vector3 at = boulderPosition->position();
        // The first boulder sits exactly at the cup; the others are spread up to 0.15 sideways and
        // 0.08 to 0.16 lower, so they don't all share one spot.
        if (i > 0)
            at = at + engine::Vector3{engine::Random::Range(-0.15f, 0.15f), engine::Random::Range(-0.16f, -0.08f),
                                      engine::Random::Range(-0.15f, 0.15f)};
        boulder->transform().SetPosition(at);
        // Both lists grow together, so an index means the same boulder in each. The script entry
        // may be null, which FireBoulders skips.
        bouldersArray.emplace_back(boulder);
        bouldersScriptArray.emplace_back(boulder->GetComponent<ArrowBoulderBehaviour>());
    }
}

// Starts a shot without testing timeReloadCounter, so the caller decides whether the catapult is
// ready. The target is stored because the boulders leave only after kReleaseDelay.
void CatapultController::ShootBoulder(engine::Vector3 target) {
    timeReloadCounter = 0.0f;
    positionTarget = target;
    const engine::Ref<engine::Object> owner(this);
    engine::Tweens::DelayedCall(kReleaseDelay, [this] { FireBoulders(); }, false, owner);
    if (catapultArmTransform) {
        engine::Ref<CatapultController> self(this);
        // Swing 0.4 s, pause 0.5 s, return 1 s: the next set appears about 1.9 s after the shot.
        // The release has to come before that, since LoadBoulders destroys whatever still lies on
        // the arm. The callbacks hold a Ref and test it because the catapult may be gone by the
        // time they run.
        engine::Tweens::LocalRotate(*catapultArmTransform, {0, 0, -75}, 0.4f)
            ->SetEase(engine::Ease::OutBounce)
            ->OnComplete([self] {
                if (!self || !self->catapultArmTransform) return;
                PlayOne(self->audioSource.get(), self->sfxReload, AudioPrefsController::volumeBattleCatapultReload);
                engine::Tweens::LocalRotate(*self->catapultArmTransform, {0, 0, 0}, 1.0f)
                    ->SetDelay(0.5f)
                    ->OnComplete([self] {
                        if (self) self->LoadBoulders();
                    });
            });
    }
    PlayOne(audioSource.get(), sfxShoot, AudioPrefsController::volumeBattleCatapultShoot);
}

// Each boulder carries the full damage; it is not shared out over a volley.
void CatapultController::FireBoulders() {
    const float damage = BoulderDamage(catapultSelected);
    for (std::size_t i = 0; i < bouldersScriptArray.size(); ++i) {
        ArrowBoulderBehaviour* boulder = bouldersScriptArray[i].get();
        if (!boulder) continue;
        engine::Vector3 aim = positionTarget;
        // The first boulder goes exactly to the target. The others land off by up to errorRadius
        // along x and z separately, so the scatter is a square: with 1.5, a corner lies about 2.1
        // away.
        if (i > 0)
            aim = aim + engine::Vector3{engine::Random::Range(-errorRadius, errorRadius), 0,
                                        engine::Random::Range(-errorRadius, errorRadius)};
        boulder->ThrowAt(aim, damage, catapultSelected);
    }
    // The thrown boulders fly on their own now; the arm is empty until it is loaded again.
    bouldersArray.clear();
    // Without emptying the lists, the next LoadBoulders would destroy boulders that are still in
    // flight.
    bouldersScriptArray.clear();
}

void CatapultController::RegisterTemplates() {
    engine::Resources::RegisterTemplate(CATAPULT_PATH, BuildCatapult);
}

}  // namespace game
