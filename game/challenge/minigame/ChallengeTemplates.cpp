#include "game/challenge/minigame/ChallengeTemplates.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resources/Resources.h"
#include "game/art/ChallengePainter.h"
#include "game/art/FigurePainter.h"
#include "game/art/PixelCanvas.h"
#include "game/art/SceneryPainter.h"
#include "game/challenge/minigame/ChallengeArrowBehaviour.h"
#include "game/challenge/minigame/ChallengeArrowReciever.h"
#include "game/challenge/minigame/ChallengeBarrierReceiver.h"
#include "game/challenge/minigame/ChallengeConfigurableSpawner.h"
#include "game/challenge/minigame/ChallengeEnemyBehaviour.h"
#include "game/challenge/minigame/ChallengeSiegeCriticalSetup.h"
#include "game/challenge/minigame/ChallengeTargetDummySpawn.h"
#include "game/challenge/minigame/ChallengeTutorialController.h"
#include "game/challenge/minigame/ChallengeWaveConfig.h"
#include "game/services/GameSounds.h"
#include "game/services/SoundPool.h"
#include "game/ui/DestroyByTime.h"

namespace game {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector3;

// The sparks of a hit: blood from flesh, splinters from wood.
constexpr Color kHitFlesh{0.85f, 0.15f, 0.12f};
constexpr Color kHitWood{0.55f, 0.36f, 0.2f};

GameObject& Child(GameObject& parent, const std::string& name, Vector3 local) {
    GameObject* g = GameObject::Create(name, &parent.transform());
    g->transform().SetLocalPosition(local);
    return *g;
}

// A painted piece on `g`, as large as its picture at the field's pixel scale, standing on `pivot`.
engine::SpriteRenderer& Piece(GameObject& g, std::shared_ptr<engine::Texture> picture, engine::Vector2 pivot,
                              int order, float pixelsPerUnit = art::kChallengePixelsPerUnit) {
    auto* r = g.AddComponent<engine::SpriteRenderer>();
    r->size = {static_cast<float>(picture->width()) / pixelsPerUnit,
               static_cast<float>(picture->height()) / pixelsPerUnit};
    r->pivot = pivot;
    r->sprite = std::move(picture);
    r->sortingOrder = order;
    return *r;
}

engine::SpriteRenderer& Piece(GameObject& parent, const std::string& name, Vector3 local,
                              std::shared_ptr<engine::Texture> picture, int order) {
    return Piece(Child(parent, name, local), std::move(picture), {0.5f, 0.5f}, order);
}

// A hit zone: a trigger box on the hit layer, tagged for arrows.
ChallengeArrowReciever& Zone(GameObject& root, ChallengeEnemyBehaviour& enemy, const std::string& name,
                             Vector3 local, Vector3 size, ChallengeEnemyPart part, float multiplier) {
    GameObject& g = Child(root, name, local);
    g.SetTag(ChallengeArrowReciever::ARROW_RECEIVER_TAG);
    g.SetLayer(ChallengeLayers::HIT);
    auto* box = g.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    // Deep along z: units and arrows drift in depth, and the flight is tested in x and y only.
    box->SetSize({size.x, size.y, 4.0f});
    auto* zone = g.AddComponent<ChallengeArrowReciever>();
    zone->challengeEnemyBehaviour = engine::Ref<ChallengeEnemyBehaviour>(&enemy);
    zone->bodyPart = part;
    zone->hitDamageMultiplier = multiplier;
    zone->arrowCanStuck = true;
    enemy.bodyColliders.push_back(engine::Ref<engine::Collider>(box));
    return *zone;
}

// The parts every enemy shares: behaviour, barrier contact, sound, animator and health bar.
ChallengeEnemyBehaviour& EnemyBase(GameObject& root, Vector3 contactSize, float barHeight) {
    root.SetLayer(ChallengeLayers::UNIT);
    auto* contact = root.AddComponent<engine::BoxCollider>();
    contact->SetIsTrigger(true);
    contact->SetSize(contactSize);
    contact->SetCenter({0, contactSize.y / 2, 0});
    root.AddComponent<engine::AudioSource>();
    root.AddComponent<ChallengeBarrierReceiver>();
    auto* enemy = root.AddComponent<ChallengeEnemyBehaviour>();
    enemy->animator = engine::Ref<engine::Animator>(root.AddComponent<engine::Animator>());
    enemy->sfxDeath = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_DIE);
    // A framed bar whose fill empties towards its left end; the frame stays until the bar goes.
    GameObject& bar = Child(root, "HealthBar", {0, barHeight, -0.05f});
    const engine::SpriteRenderer& frame = Piece(bar, "Frame", {0, 0, 0}, art::ChallengeHealthFrameTexture(), 5);
    const float inset = static_cast<float>(art::kChallengeHealthGrooveInset) / art::kChallengePixelsPerUnit;
    GameObject& fill = Child(bar, "Fill", {-frame.size.x / 2 + inset, 0, -0.001f});
    Piece(fill, art::ChallengeHealthFillTexture(), {0, 0.5f}, 6);
    enemy->healthBar = engine::Ref<GameObject>(&bar);
    enemy->healthBarFill = engine::Ref<engine::Transform>(&fill.transform());
    return *enemy;
}

// The enemies are the battles' own figures of their people, drawn larger: the archer meets them close.
constexpr float kFigureScale = 1.35f;
constexpr const char* kFootFigure = "FigureFoot";
constexpr const char* kRiderFigure = "FigureRider";
constexpr const char* kHorseFigure = "FigureHorse";

art::FigureLook EnemyLook(const std::string& part, Faction faction) {
    art::FigureLook look;
    look.faction = faction;
    look.line = UnitType::Spear;
    if (part == kRiderFigure) look.body = art::FigureBody::Rider, look.line = UnitType::Mounted;
    if (part == kHorseFigure) look.body = art::FigureBody::Horse, look.line = UnitType::Mounted;
    return look;
}

// Shows the figure of `part` for a people on its sprite, standing where the whole frame would.
void DressFigure(engine::SpriteRenderer& sprite, Faction faction) {
    const art::FigureLook look = EnemyLook(sprite.gameObject().name(), faction);
    sprite.sprite = art::FigureFrame(look, art::FigurePose::Idle, 0);
    const art::FigureFrameSize full = art::FrameSizeOf(look.body);
    // The feet stand two picture rows above the frame's bottom edge, as in the battles.
    float w = full.worldWidth * kFigureScale, h = full.worldHeight * kFigureScale, px = 0.5f,
          py = 2.0f / static_cast<float>(full.height);
    art::ArtCache::Place(sprite.sprite.get(), w, h, w, h, px, py);
    sprite.size = {w, h};
    // The picture is mirrored to face the archer, and its pin with it.
    sprite.pivot = {sprite.flipX ? 1.0f - px : px, py};
}

// A figure facing the archer (left), on its feet at the object's origin.
void Figure(GameObject& parent, const char* part, Vector3 local, int order) {
    auto* sprite = Child(parent, part, local).AddComponent<engine::SpriteRenderer>();
    sprite->flipX = true;
    sprite->sortingOrder = order;
    DressFigure(*sprite, Faction::Italian);
}

// A foot soldier drawn with its front (left) towards the archer.
void SoldierFigure(GameObject& visual) {
    Figure(visual, kFootFigure, {0, 0, 0}, 2);
}

// Whether a picture is one of the peoples' shields, whole or broken: those are dressed for the
// enemy's people at its start; a dummy's board is not.
bool IsPeopleShield(const std::shared_ptr<engine::Texture>& picture) {
    for (int people = 1; people <= 4; ++people)
        if (picture == art::ChallengeShieldTexture(static_cast<Faction>(people)) ||
            picture == art::ChallengeBrokenShieldTexture(static_cast<Faction>(people)))
            return true;
    return false;
}

// The shield standing in front of the body, and the broken one that drops to the ground when it
// breaks; an enemy whose data gives no shield health loses it at its start. The pictures are the
// Italians' shield until the enemy's start dresses it for its people.
GameObject& ShieldOf(GameObject& root, ChallengeEnemyBehaviour& enemy, std::shared_ptr<engine::Texture> face,
                     std::shared_ptr<engine::Texture> broken) {
    GameObject& shield = Child(root, "Shield", {-0.32f, 0.8f, -0.02f});
    shield.SetTag(ChallengeArrowReciever::ARROW_RECEIVER_TAG);
    shield.SetLayer(ChallengeLayers::HIT);
    auto* box = shield.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.2f, 1.1f, 4.0f});
    auto* zone = shield.AddComponent<ChallengeArrowReciever>();
    zone->challengeEnemyBehaviour = engine::Ref<ChallengeEnemyBehaviour>(&enemy);
    zone->bodyPart = ChallengeEnemyPart::Shield;
    Piece(shield, std::move(face), {0.5f, 0.5f}, 6);
    enemy.shieldCollider = engine::Ref<engine::BoxCollider>(box);
    // Lying on its side on the ground, its split towards the archer.
    GameObject& piece = Child(root, "BrokenShield", {-0.45f, 0.1f, -0.02f});
    piece.transform().SetLocalEulerAngles({0, 0, 80});
    Piece(piece, std::move(broken), {0.5f, 0.5f}, 1);
    piece.AddComponent<DestroyByTime>()->destroyTime = 2.0f;
    enemy.shieldAnimator = engine::Ref<engine::Animator>(piece.AddComponent<engine::Animator>());
    piece.SetActive(false);
    return shield;
}

void BuildSoldier(GameObject& root) {
    ChallengeEnemyBehaviour& enemy = EnemyBase(root, {0.5f, 1.6f, 1}, 1.75f);
    SoldierFigure(Child(root, "Visual", {0, 0, 0}));
    Zone(root, enemy, "ZoneHead", {0, 1.35f, 0}, {0.34f, 0.34f, 1}, ChallengeEnemyPart::Head, 1.5f);
    Zone(root, enemy, "ZoneBody", {0, 0.85f, 0}, {0.46f, 0.66f, 1}, ChallengeEnemyPart::Body, 1.0f);
    Zone(root, enemy, "ZoneLegs", {0, 0.28f, 0}, {0.36f, 0.56f, 1}, ChallengeEnemyPart::Legs, 0.6f);
    GameObject& shield = ShieldOf(root, enemy, art::ChallengeShieldTexture(Faction::Italian),
                                  art::ChallengeBrokenShieldTexture(Faction::Italian));
    Piece(shield, "Boss", {0, 0, -0.01f}, art::ChallengeShieldBossTexture(), 7);
}

void BuildMounted(GameObject& root) {
    ChallengeEnemyBehaviour& enemy = EnemyBase(root, {1.4f, 2.2f, 1}, 2.45f);
    GameObject& horse = Child(root, "Horse", {0, 0, 0});
    enemy.horseAnimator = engine::Ref<engine::Animator>(horse.AddComponent<engine::Animator>());
    Figure(horse, kHorseFigure, {0.1f, 0, 0}, 1);
    // In the saddle as the battle seats a rider, the seat turned with the figure.
    GameObject& rider = Child(root, "Rider", {0.1f + 0.04f * kFigureScale, 0.455f * kFigureScale, 0});
    Figure(rider, kRiderFigure, {0, 0, 0}, 2);
    Zone(root, enemy, "ZoneHead", {0.1f, 2.05f, 0}, {0.3f, 0.3f, 1}, ChallengeEnemyPart::Head, 1.5f);
    Zone(root, enemy, "ZoneBody", {0.1f, 1.25f, 0}, {1.2f, 1.0f, 1}, ChallengeEnemyPart::Body, 1.0f);
    Zone(root, enemy, "ZoneLegs", {0.1f, 0.35f, 0}, {1.1f, 0.7f, 1}, ChallengeEnemyPart::Legs, 0.6f);
}

// A siege tower of one people: arrows stick in its wood to no effect; only its critical points hurt it.
void BuildSiege(GameObject& root, int people) {
    // The bar stands clear over the banner on its top.
    ChallengeEnemyBehaviour& enemy = EnemyBase(root, {1.6f, 3.0f, 1}, 3.7f);
    enemy.deathDestroyTime = 1.2f;
    GameObject& visual = Child(root, "Visual", {0, 0, 0});
    auto* tower = Child(visual, "Tower", {0, 0, 0}).AddComponent<engine::SpriteRenderer>();
    tower->sprite = art::SiegeTowerTexture(static_cast<Faction>(people));
    tower->size = {1.6f, 3.4f};
    tower->pivot = {0.5f, 0};
    tower->flipX = true;
    tower->sortingOrder = 1;
    Zone(root, enemy, "ZoneBody", {0, 1.6f, 0}, {1.4f, 2.8f, 1}, ChallengeEnemyPart::Other, 0.0f);
    auto* setup = root.AddComponent<ChallengeSiegeCriticalSetup>();
    setup->enemyData = engine::Resources::LoadAsset<ChallengeEnemyData>(
        std::string(ChallengeEnemyData::SOLDIER_DATA_PREFIX) + (people == 1 ? "Italian/" : people == 2 ? "Gaul/"
                                                                : people == 3 ? "Iberian/" : "Carthaginian/") +
        "Basic/Siege");
    const Vector3 candidates[] = {{-0.4f, 2.5f, 0}, {0.35f, 2.1f, 0}, {-0.3f, 1.5f, 0}, {0.4f, 1.0f, 0}, {-0.2f, 0.7f, 0}};
    int n = 0;
    for (Vector3 p : candidates) {
        GameObject& point = Child(root, "CriticalPoint" + std::to_string(n++), p + Vector3{0, 0, -0.05f});
        point.SetTag(ChallengeArrowReciever::ARROW_RECEIVER_TAG);
        point.SetLayer(ChallengeLayers::HIT);
        auto* capsule = point.AddComponent<engine::CapsuleCollider>();
        capsule->SetIsTrigger(true);
        capsule->SetRadius(0.2f);
        capsule->SetDirection(2);  // along the depth, so an arrow drifting in z still meets it
        capsule->SetHeight(4.0f);
        auto* mark = point.AddComponent<engine::SpriteRenderer>();
        mark->sprite = art::CriticalPointTexture();
        mark->size = {0.36f, 0.36f};
        mark->pivot = {0.5f, 0.5f};
        mark->sortingOrder = 8;
        auto* zone = point.AddComponent<ChallengeArrowReciever>();
        zone->challengeEnemyBehaviour = engine::Ref<ChallengeEnemyBehaviour>(&enemy);
        zone->bodyPart = ChallengeEnemyPart::CriticalHitpoint;
        // Listed with the body so the points left over go at its death.
        enemy.bodyColliders.push_back(engine::Ref<engine::Collider>(capsule));
        setup->criticalPoints.push_back(engine::Ref<GameObject>(&point));
    }
}

// A straw target on a post for the tutorial: it stands still (its data gives it no speed), and the
// shielded one carries a board the first arrows break.
void BuildTargetDummy(GameObject& root, bool shield) {
    ChallengeEnemyBehaviour& enemy = EnemyBase(root, {0.5f, 1.6f, 1}, 1.75f);
    auto data = std::make_shared<ChallengeEnemyData>();
    data->maxHealth = 1.0f;
    data->speed = 0.0f;
    if (shield) {
        data->shieldMaxHealth = 0.9f;
        data->shieldSize = {0.55f, 1.1f};
    }
    enemy.enemyData = data;
    auto* spawn = root.AddComponent<ChallengeTargetDummySpawn>();
    GameObject& visual = Child(root, "Visual", {0, 0, 0});
    auto paint = [&](const std::string& name, Vector3 local, art::DummyPiece piece, int order) {
        spawn->sprite.push_back(
            engine::Ref<engine::SpriteRenderer>(&Piece(visual, name, local, art::TargetDummyTexture(piece), order)));
    };
    // The post stands on the ground; the sack and head sit over the body and head zones.
    paint("Post", {0, 0.58f, 0}, art::DummyPiece::Post, 0);
    paint("Bar", {0, 1.0f, 0}, art::DummyPiece::Bar, 1);
    paint("Sack", {0, 0.85f, 0}, art::DummyPiece::Sack, 2);
    paint("Head", {0, 1.35f, 0}, art::DummyPiece::Head, 3);
    for (auto* zone :
         {&Zone(root, enemy, "ZoneHead", {0, 1.35f, 0}, {0.34f, 0.34f, 1}, ChallengeEnemyPart::Head, 1.5f),
          &Zone(root, enemy, "ZoneBody", {0, 0.85f, 0}, {0.46f, 0.66f, 1}, ChallengeEnemyPart::Body, 1.0f),
          &Zone(root, enemy, "ZoneLegs", {0, 0.28f, 0}, {0.2f, 0.56f, 1}, ChallengeEnemyPart::Legs, 0.6f)})
        spawn->colliders.push_back(engine::Ref<engine::Collider>(zone->GetComponent<engine::Collider>()));
    if (!shield) return;
    GameObject& board = ShieldOf(root, enemy, art::TargetDummyTexture(art::DummyPiece::Board),
                                 art::TargetDummyTexture(art::DummyPiece::BrokenBoard));
    spawn->sprite.push_back(engine::Ref<engine::SpriteRenderer>(board.GetComponent<engine::SpriteRenderer>()));
    spawn->colliders.push_back(engine::Ref<engine::Collider>(board.GetComponent<engine::BoxCollider>()));
}

void BuildArrow(GameObject& root) {
    // The arrow's own box is on the layer ray casts skip, so arrows never hit each other.
    root.SetLayer(engine::LayerMask::kIgnoreRaycast);
    auto* box = root.AddComponent<engine::BoxCollider>();
    box->SetIsTrigger(true);
    box->SetSize({0.06f, 0.7f, 0.06f});
    auto* arrow = root.AddComponent<ChallengeArrowBehaviour>();
    arrow->hitLayerMask = 1 << ChallengeLayers::HIT;
    arrow->sfxArrowFire = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_WALL_ARROW);
    arrow->sfxHitSomething = engine::Resources::LoadAsset<SoundPool>(GameSounds::POOL_ARROW_HIT);
    arrow->sfxHitFlesh = arrow->sfxHitSomething;
    arrow->sfxHitWood = arrow->sfxHitSomething;
    auto* trail = root.AddComponent<engine::LineRenderer>();
    trail->startWidth = 0.05f;
    trail->endWidth = 0.0f;
    trail->startColor = {1, 1, 1, 0.6f};
    trail->endColor = {1, 1, 1, 0};
    arrow->trailLineRenderer = engine::Ref<engine::LineRenderer>(trail);
    // Drawn pointing along +y: the flight turns it to its direction. The tip sits at the origin, so a
    // stuck arrow shows its shaft outside what it hit.
    Piece(Child(root, "Shaft", {0, 0, 0}), art::ChallengeArrowTexture(), {0.5f, 1.0f}, 9,
          art::kChallengeArrowPixelsPerUnit);
}

void BuildParticle(GameObject& root, Color color) {
    auto* particles = root.AddComponent<engine::ParticleSystem>();
    particles->looping = false;
    particles->duration = 0.3f;
    particles->startLifetime = 0.4f;
    particles->startSpeed = 2.5f;
    particles->startSize = 0.12f;
    particles->startColor = color;
    particles->colorOverLifetimeStart = color;
    particles->colorOverLifetimeEnd = {color.r, color.g, color.b, 0};
    particles->gravityModifier = 0.5f;
    particles->shapeAngle = 180.0f;
    particles->rateOverTime = 0.0f;
    particles->bursts.push_back({});
    particles->bursts.back().count = 12;
    particles->simulationSpace = engine::ParticleSimulationSpace::World;
    particles->stopAction = engine::ParticleStopAction::Destroy;
}

}  // namespace

void PaintPeople(GameObject& root, Faction faction) {
    const int people = static_cast<int>(faction);
    const Faction dressed = people >= 1 && people <= 4 ? faction : Faction::Italian;
    for (auto* sprite : root.GetComponentsInChildren<engine::SpriteRenderer>(true)) {
        const std::string& name = sprite->gameObject().name();
        if (name == kFootFigure || name == kRiderFigure || name == kHorseFigure) DressFigure(*sprite, dressed);
        if (IsPeopleShield(sprite->sprite)) {
            if (name == "Shield") sprite->sprite = art::ChallengeShieldTexture(dressed);
            if (name == "BrokenShield") sprite->sprite = art::ChallengeBrokenShieldTexture(dressed);
        }
    }
}

void RegisterChallengeResources() {
    ChallengeWaveConfig::RegisterAssets();
    ChallengeEnemyData::RegisterAssets();
    engine::Resources::RegisterTemplate(ChallengeConfigurableSpawner::SOLDIER_BASE_PATH, BuildSoldier);
    engine::Resources::RegisterTemplate(ChallengeConfigurableSpawner::MOUNTED_BASE_PATH, BuildMounted);
    for (int people = 1; people <= 4; ++people)
        engine::Resources::RegisterTemplate(ChallengeConfigurableSpawner::SIEGE_PREFIX_PATH + std::to_string(people),
                                            [people](GameObject& root) { BuildSiege(root, people); });
    engine::Resources::RegisterTemplate(ChallengeTutorialController::TARGET_DUMMY_SIMPLE_PATH,
                                        [](GameObject& root) { BuildTargetDummy(root, false); });
    engine::Resources::RegisterTemplate(ChallengeTutorialController::TARGET_DUMMY_SHIELD_PATH,
                                        [](GameObject& root) { BuildTargetDummy(root, true); });
    engine::Resources::RegisterTemplate("Challenge/ChallengeArrow", BuildArrow);
    engine::Resources::RegisterTemplate(ChallengeArrowBehaviour::particleHitHeadPath,
                                        [](GameObject& root) { BuildParticle(root, kHitFlesh); });
    engine::Resources::RegisterTemplate(ChallengeArrowBehaviour::particleHitShieldPath,
                                        [](GameObject& root) { BuildParticle(root, kHitWood); });
}

}  // namespace game
