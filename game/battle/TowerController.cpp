#include "game/battle/TowerController.h"

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/art/SceneryKit.h"
#include "game/art/SceneryPainter.h"

namespace game {

namespace {

using art::AddBox;
using art::AddPicture;
using art::AddPivot;
namespace pal = art::pal;

const char* PeopleName(Faction faction) {
    switch (faction) {
        case Faction::Italian: return "Italian";
        case Faction::Gallic: return "Gaul";
        case Faction::Iberian: return "Iberian";
        case Faction::Carthaginian: return "Carthaginian";
        case Faction::Roman: break;
    }
    return "";
}

// The ballista kicks back when it looses, then settles.
std::shared_ptr<engine::AnimatorController> BallistaController() {
    auto c = std::make_shared<engine::AnimatorController>();
    c->name = "Ballista";
    engine::AnimationClip idle;
    idle.name = "Idle";
    c->AddState("Idle", idle);
    engine::AnimationClip attack;
    attack.name = "Attack";
    attack.length = 0.5f;
    attack.loop = false;
    const std::string stock = "PivotY/PivotX/Stock", bow = "PivotY/PivotX/Bow";
    attack.pose = {{0.0f, stock, {}, {}, {1, 1, 1}},        {0.08f, stock, {0, 0.25f, 0}, {}, {1, 1, 1}},
                   {0.5f, stock, {}, {}, {1, 1, 1}},        {0.0f, bow, {}, {}, {1, 1, 1}},
                   {0.08f, bow, {}, {}, {0.8f, 1, 1}},      {0.5f, bow, {}, {}, {1, 1, 1}}};
    c->AddState("Attack", attack);
    c->AddAnyStateTrigger("Attack", "Attack");
    c->AddExitTransition("Attack", "Idle");
    return c;
}

void BuildTower(engine::GameObject& root, Faction faction, int level) {
    const float h = 3.2f + 0.8f * static_cast<float>(level);
    const bool timber = faction == Faction::Gallic;
    auto body = timber ? art::TimberTexture(pal::Wood) : art::StoneTexture(art::PeopleStone(faction), 4 + level);
    AddBox(root, "Body", {0, h / 2, 0}, {1.8f, h, 1.8f}, body);
    AddBox(root, "Platform", {0, h + 0.15f, 0}, {2.2f, 0.3f, 2.2f}, body);
    for (float x : {-0.9f, 0.9f})
        for (float z : {-0.9f, 0.9f}) AddBox(root, "Crenel", {x, h + 0.5f, z}, {0.4f, 0.4f, 0.4f}, body);

    auto* tower = root.AddComponent<TowerController>();
    // The yaw pivot is posed as the aiming turns it: its local up is +z and the ballista looks along
    // its local -y. At rest it faces the field (+x) once the tower stands turned by -90° as placed.
    engine::GameObject& yaw = AddPivot(root, "PivotY", {0, h + 0.35f, 0}, {-90, 180, 0});
    AddBox(yaw, "Post", {0, 0, 0.15f}, {0.25f, 0.25f, 0.4f}, nullptr, pal::WoodDark);
    engine::GameObject& pitch = AddPivot(yaw, "PivotX", {0, 0, 0.4f});
    AddBox(pitch, "Stock", {0, -0.2f, 0}, {0.25f, 1.4f, 0.2f}, art::TimberTexture(pal::Wood));
    AddBox(pitch, "Bow", {0, -0.75f, 0.05f}, {1.5f, 0.12f, 0.12f}, nullptr, pal::WoodDark);
    engine::GameObject& volt = AddPivot(pitch, "VoltPosition", {0, -0.95f, 0.12f});
    tower->pivotYTransform = &yaw.transform();
    tower->pivotXTransform = &pitch.transform();
    tower->voltPosition = &volt.transform();

    // Decorations the tower level brings: shields on its sides, a banner, a brazier, iron-shod teeth.
    const art::Rgba cloth = art::PeopleCloth(faction);
    engine::GameObject& u0 = AddPivot(root, "Upgrade_0", {});
    for (float z : {-0.95f, 0.95f}) AddBox(u0, "Shield", {0, h * 0.6f, z}, {0.6f, 0.6f, 0.08f}, nullptr, cloth);
    engine::GameObject& u1 = AddPivot(root, "Upgrade_1", {});
    AddPicture(u1, "Flag", {-0.8f, h + 0.3f, -0.8f}, {0.5f, 1.0f}, art::BannerTexture(faction));
    engine::GameObject& u2 = AddPivot(root, "Upgrade_2", {0.8f, h + 0.45f, 0.8f}, {-90, 0, 0});
    AddBox(u2, "Bowl", {}, {0.3f, 0.3f, 0.2f}, nullptr, pal::IronDark);
    art::AddParticles(u2, pal::Fire, 0.3f, 0.7f, 0.6f, 0, 12);
    engine::GameObject& u3 = AddPivot(root, "Upgrade_3", {});
    for (float x : {-0.9f, 0.9f}) AddBox(u3, "Band", {x, h * 0.35f, 0}, {0.06f, 0.2f, 1.85f}, nullptr, pal::IronDark);
    for (auto* u : {&u0, &u1, &u2, &u3}) tower->upgradesObject.push_back(u);

    root.AddComponent<engine::Animator>()->SetController(BallistaController());
}

}  // namespace

std::string TowerController::EnemyTowerPath(Faction faction) {
    const char* name = PeopleName(faction);
    return *name ? std::string(TOWER_ENEMY_PATH) + name + "_" : std::string();
}

void TowerController::RegisterTemplates() {
    for (int level = 0; level < kTowerLevels; ++level) {
        engine::Resources::RegisterTemplate(TOWER_PATH + std::to_string(level),
                                            [level](engine::GameObject& root) { BuildTower(root, Faction::Roman, level); });
        for (Faction f : {Faction::Italian, Faction::Gallic, Faction::Iberian, Faction::Carthaginian})
            engine::Resources::RegisterTemplate(EnemyTowerPath(f) + std::to_string(level),
                                                [f, level](engine::GameObject& root) { BuildTower(root, f, level); });
    }
}

}  // namespace game
