#include "game/scenes/MainSceneLayout.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/render/Camera.h"
#include "game/scenes/BattleCameraFraming.h"

namespace game {

namespace {

using engine::Vector3;

// ---- The numbers a designer tunes -------------------------------------------------------------

// Heights: the ground is y = 0; the lowest wall's walkway is at 3, the taller models raise the
// archers by the camp builder's altitude.
constexpr float kWalkway = 3.0f;

struct Place {
    const char* name;
    Vector3 position;
    Vector3 euler{};
};

// Marks of the battlefield, tagged with their own names.
// The defenders hold the ground from 8 to 1 short of its x: that ground lies outside the gate (x 28),
// where a city's standing defenders are placed too, so that a cohort spawned behind the gate walks out
// through it; a soldier still behind the gate looks for no enemy.
constexpr Place kBattlefieldEnd{"BattlefieldEnd", {40, 0, 0}};
constexpr Place kBattlefieldStart{"BattlefieldStart", {75, 0, 0}};  // the attackers enter here

// Spawn points.
constexpr Place kAttack{"AttackSpawn", {75, 0, 0}};            // attackers of a home wave
constexpr Place kAttackInvasion{"AttackInvasionSpawn", {80, 0, 0}};  // attackers of the map battles
constexpr Place kDefence{"DefenceSpawn", {25, 0, 0}};           // defenders, behind the gate

// The camp.
constexpr Place kWall{"WallPlace", {28, 0, 0}};  // the wall runs from z -9 to 9, its front face at x 29
constexpr Place kPitch{"PitchPlace", {31, 0, 0}};
constexpr Place kBank{"BankPlace", {16.5f, 0, 4.5f}};
// Outside the walls, across the field by the river, as the soldiers' taverns stood by a camp's road:
// the camp's camera shows it, sign and all, once moved to its edge at x 56.
constexpr Place kTavern{"TavernPlace", {56, 0, 11.5f}};
constexpr Place kHeroes[] = {{"HeroPlace_0", {23, 0, -2.5f}}, {"HeroPlace_1", {23, 0, 2.5f}}};
// The camp's towers stand close behind the wall, where the camp's first view holds them all with
// their icons over them (its left edge nears x 22 on the near side, where the view is narrowest).
constexpr Place kTowers[] = {{"TowerPlace_0", {25.5f, 0, -6.5f}}, {"TowerPlace_1", {25.5f, 0, 6.5f}},
                             {"TowerPlace_2", {23.5f, 0, -8}},    {"TowerPlace_3", {23.5f, 0, 8}},
                             {"TowerPlace_4", {22, 0, -5.5f}},    {"TowerPlace_5", {22, 0, 5.5f}}};
constexpr Place kTowersAttack[] = {{"TowerAttackPlace_0", {25.5f, 0, -6.5f}}, {"TowerAttackPlace_1", {25.5f, 0, 6.5f}},
                                   {"TowerAttackPlace_2", {22, 0, -4.5f}},     {"TowerAttackPlace_3", {22, 0, 4.5f}},
                                   {"TowerAttackPlace_4", {18.5f, 0, -6.5f}}, {"TowerAttackPlace_5", {18.5f, 0, 6.5f}}};
constexpr Place kCatapults[] = {{"CatapultPlace_0", {21.5f, 0, -2.5f}}, {"CatapultPlace_1", {21.5f, 0, 2.5f}}};
// The general over the gate, one place per wall model (the last on the taller gate tower).
constexpr Place kGeneral[] = {{"GeneralPlace_0", {27.6f, kWalkway, 0}},
                              {"GeneralPlace_1", {27.6f, kWalkway + 0.71f, 0}},
                              {"GeneralPlace_2", {27.6f, kWalkway + 1.22f, 0}},
                              {"GeneralPlace_3", {27.6f, kWalkway + 1.92f, 0}},
                              {"GeneralPlace_4", {27.6f, kWalkway + 1.92f + 1.2f, -2.3f}}};
constexpr Place kGeneralDefend[] = {{"GeneralDefendPlace_0", {27.6f, kWalkway, 0}},
                                    {"GeneralDefendPlace_1", {27.6f, kWalkway + 0.71f, 0}},
                                    {"GeneralDefendPlace_2", {27.6f, kWalkway + 1.22f, 0}},
                                    {"GeneralDefendPlace_3", {27.6f, kWalkway + 1.92f, 0}},
                                    {"GeneralDefendPlace_4", {27.6f, kWalkway + 1.92f, 0}}};
constexpr Place kGeneralAttack{"GeneralAttackPlace", {84, 0, -5}};  // with the army, in an invasion
// A city's standing defenders, in three rows of three in front of its gate.
constexpr Place kPreSpawn[] = {{"PreSpawnPlace_0", {33, 0, -4}},   {"PreSpawnPlace_1", {33, 0, 0}},
                               {"PreSpawnPlace_2", {33, 0, 4}},    {"PreSpawnPlace_3", {36.5f, 0, -4}},
                               {"PreSpawnPlace_4", {36.5f, 0, 0}}, {"PreSpawnPlace_5", {36.5f, 0, 4}},
                               {"PreSpawnPlace_6", {40, 0, -4}},   {"PreSpawnPlace_7", {40, 0, 0}},
                               {"PreSpawnPlace_8", {40, 0, 4}}};
// Archers along the walkway, either side of the gate, every 0.65 units.
constexpr float kArcherX = 27.7f, kArcherFirstZ = 2.3f, kArcherSpacing = 0.65f;

// Cameras: perspective, looking down on the field at 26°; the camp's from -z toward +z (the gate
// on the left), the map battles' from +z toward -z (the gate on the right). The camp builder sets
// their height by the wall model. The framing keeps 60 units of the field's middle line in view at
// every window shape: a battle's first view holds the gate and the attackers' entry, 47 units apart
// at home and 52 in a map battle.
constexpr float kCameraPitch = 26, kCameraTanHalfWidth = 0.711f, kCameraBack = 38;
// The camp's camera starts near its scroll limit toward the attackers: the whole wall on the left,
// the field they come over filling the rest up to their entry.
constexpr Place kCameraDefence{"CameraDefence", {46, 18.5f, -kCameraBack}, {kCameraPitch, 0, 0}};
constexpr Place kCameraAttack{"CameraAttack", {52, 18.5f, kCameraBack}, {kCameraPitch, 180, 0}};

// Colliders: the ground, the field's edges, the tap plane of the battlefield, and the upright planes
// along the field's near and far edges that the cameras' edge rays measure the view on (each camera
// meets the one on its side first, at the same distance).
struct Slab {
    const char* name;
    Vector3 center, size;
};
constexpr Slab kFloor{"Floor", {50, -0.1f, 0}, {140, 0.2f, 40}};
constexpr Slab kEdges[] = {{"WallBoundarie", {55, 1.5f, -8}, {100, 3, 0.5f}}, {"WallBoundarie", {55, 1.5f, 8}, {100, 3, 0.5f}}};
constexpr Slab kWarfare{"Warfare", {55, 0, 0}, {52, 0.1f, 15}};
// The scroll limits hold the screen's edges, measured on these planes, between x 24.7 and 57.6 at
// home and 24.7 and 69.9 in the map battles. Each plane stands where the camera's view across it is
// as wide as those limits allow at the view's centre wanted nearest the attackers: the camp's at x 50,
// the map battles' at 52 (the gate 23 units to its right, the attackers' entry 28 to its left).
// Width across a plane = 2 × distance ÷ cos(pitch) × tan(half width).
constexpr float kPlaneWidthPerUnit = 2.0f * kCameraTanHalfWidth / 0.898794f;  // cos 26°
constexpr float kHomePlaneZ = -kCameraBack + 2.0f * (57.6f - 50.0f) / kPlaneWidthPerUnit;
constexpr float kMapPlaneZ = kCameraBack - 2.0f * (69.9f - 52.0f) / kPlaneWidthPerUnit;
constexpr Slab kCameraColliders[] = {{"CameraColliders", {50, 10, kHomePlaneZ}, {120, 60, 0.2f}},
                                     {"CameraColliders", {50, 10, kMapPlaneZ}, {120, 60, 0.2f}}};  // x from -10 to 110
// Close in front of the camp's camera on the field's side (x from 49): once the camera is past about
// x 47.6 its right edge ray meets this plane, 1.7 units ahead, before the camp's plane, so the right
// limit lets the camera go on to the tavern's edge (x 56) at every screen shape, and not much further.
constexpr float kTavernPlaneDistance = 1.8f;
constexpr Slab kTavernViewCollider{"CameraColliders", {79.5f, 17, -kCameraBack + kTavernPlaneDistance}, {61, 20, 0.2f}};

// ---- Building ---------------------------------------------------------------------------------

constexpr int kCameraCollidersLayerIndex = 8, kWarfareLayerIndex = 9;
constexpr const char* kLayoutRoot = "Layout";
constexpr const char* kArchersLeft = "WallArchersLeft";
constexpr const char* kArchersRight = "WallArchersRight";

std::string ArcherSlotName(int i) { return "ArcherPlace_" + std::to_string(i); }

engine::Transform& Put(engine::GameObject& parent, const Place& p) {
    engine::GameObject* g = engine::GameObject::Create(p.name, &parent.transform());
    g->transform().SetPosition(p.position);
    g->transform().SetEulerAngles(p.euler);
    return g->transform();
}

engine::GameObject& Collider(engine::GameObject& parent, const Slab& s, bool trigger) {
    engine::GameObject* g = engine::GameObject::Create(s.name, &parent.transform());
    g->transform().SetPosition(s.center);
    auto* box = g->AddComponent<engine::BoxCollider>();
    box->SetSize(s.size);
    box->SetIsTrigger(trigger);
    return *g;
}

engine::Camera& MakeCamera(engine::GameObject& parent, const Place& p) {
    engine::Transform& t = Put(parent, p);
    t.gameObject().SetTag(p.name);
    auto* camera = t.gameObject().AddComponent<engine::Camera>();
    t.gameObject().AddComponent<BattleCameraFraming>()->tanHalfWidth = kCameraTanHalfWidth;
    camera->nearClipPlane = 1;
    camera->farClipPlane = 200;
    camera->backgroundColor = engine::Color::FromBytes(150, 196, 226);
    return *camera;
}

template <size_t N>
void PutAll(engine::GameObject& parent, const Place (&places)[N]) {
    for (const Place& p : places) Put(parent, p);
}

}  // namespace

void MainSceneLayout::NameLayers() {
    if (engine::LayerMask::NameToLayer(CAMERA_COLLIDERS_LAYER) < 0)
        engine::LayerMask::SetLayerName(kCameraCollidersLayerIndex, CAMERA_COLLIDERS_LAYER);
    if (engine::LayerMask::NameToLayer(WARFARE_LAYER) < 0) engine::LayerMask::SetLayerName(kWarfareLayerIndex, WARFARE_LAYER);
}

MainScenePlaces MainSceneLayout::Build() {
    NameLayers();
    engine::GameObject& root = *engine::GameObject::Create(kLayoutRoot);

    for (const Place* mark : {&kBattlefieldEnd, &kBattlefieldStart}) Put(root, *mark).gameObject().SetTag(mark->name);
    Collider(root, kFloor, false).SetTag("Floor");
    // The field's edges are walls the soldiers steer off, as they do off the wall itself.
    for (const Slab& edge : kEdges) Collider(root, edge, false).SetTag("WallBoundarie");
    Collider(root, kWarfare, true).SetLayer(engine::LayerMask::NameToLayer(WARFARE_LAYER));
    for (const Slab* plane : {&kCameraColliders[0], &kCameraColliders[1], &kTavernViewCollider})
        Collider(root, *plane, true).SetLayer(engine::LayerMask::NameToLayer(CAMERA_COLLIDERS_LAYER));

    MakeCamera(root, kCameraDefence);
    MakeCamera(root, kCameraAttack);

    for (const Place* p : {&kAttack, &kAttackInvasion, &kDefence, &kWall, &kPitch, &kBank, &kTavern, &kGeneralAttack})
        Put(root, *p);
    PutAll(root, kHeroes);
    PutAll(root, kCatapults);
    PutAll(root, kTowers);
    PutAll(root, kTowersAttack);
    PutAll(root, kGeneral);
    PutAll(root, kGeneralDefend);
    PutAll(root, kPreSpawn);

    // The archer parents stand at the origin; the camp builder lifts them to the wall model's height.
    engine::Transform& left = Put(root, {kArchersLeft, {}});
    engine::Transform& right = Put(root, {kArchersRight, {}});
    for (int i = 0; i < kArcherSlots; ++i) {
        const bool onLeft = i % 2 == 0;
        const float z = (kArcherFirstZ + kArcherSpacing * static_cast<float>(i / 2)) * (onLeft ? -1.0f : 1.0f);
        engine::GameObject* slot = engine::GameObject::Create(ArcherSlotName(i), onLeft ? &left : &right);
        slot->transform().SetLocalPosition({kArcherX, kWalkway, z});
    }
    return FindPlaces();
}

MainScenePlaces MainSceneLayout::FindPlaces() {
    MainScenePlaces places;
    engine::GameObject* root = engine::GameObject::Find(kLayoutRoot);
    if (!root) return places;
    engine::Transform& t = root->transform();
    auto one = [&t](const Place& p) { return engine::Ref<engine::Transform>(t.Find(p.name)); };
    auto all = [&t](const auto& list) {
        std::vector<engine::Ref<engine::Transform>> out;
        for (const Place& p : list) out.push_back(t.Find(p.name));
        return out;
    };
    places.attackTransform = one(kAttack);
    places.attackInvasionTransform = one(kAttackInvasion);
    places.defenceTransform = one(kDefence);
    places.wallTransform = one(kWall);
    places.pitchTransform = one(kPitch);
    places.bankTransform = one(kBank);
    places.tavernTransform = one(kTavern);
    places.generalAttackTransform = one(kGeneralAttack);
    places.heroesTransform = all(kHeroes);
    places.towersTransform = all(kTowers);
    places.towersAttackTransform = all(kTowersAttack);
    places.catapultsTransform = all(kCatapults);
    places.generalTransform = all(kGeneral);
    places.generalTransformDefend = all(kGeneralDefend);
    places.preSpawnTransform = all(kPreSpawn);
    places.wallArchersLeftParentTransform = t.Find(kArchersLeft);
    places.wallArchersRightParentTransform = t.Find(kArchersRight);
    for (int i = 0; i < kArcherSlots; ++i) {
        const bool onLeft = i % 2 == 0;
        const auto& parent = onLeft ? places.wallArchersLeftParentTransform : places.wallArchersRightParentTransform;
        places.wallArchersTransform.push_back(parent ? parent->Find(ArcherSlotName(i)) : nullptr);
    }
    return places;
}

void MainSceneLayout::UseCameraFor(WorldScreen screen) {
    const bool home = screen == WorldScreen::Upgrade || screen == WorldScreen::UpgradeStarted;
    for (const char* tag : {CAMERA_DEFENCE_TAG, CAMERA_ATTACK_TAG})
        for (engine::GameObject* g : engine::GameObject::FindGameObjectsWithTag(tag))
            if (auto* camera = g->GetComponent<engine::Camera>())
                camera->SetEnabled(home == (std::string(tag) == CAMERA_DEFENCE_TAG));
}

}  // namespace game
