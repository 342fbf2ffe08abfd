#include "game/battle/CatapultController.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/art/SceneryKit.h"
#include "game/art/SceneryPainter.h"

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
        for (float x : {-0.9f, 0.9f}) AddBox(root, "Wheel", {x, 0.3f, z * 1.3f}, {0.6f, 0.6f, 0.1f}, nullptr, pal::WoodDark);
    }
    AddBox(root, "Stop", {0.35f, 1.45f, 0}, {0.2f, 0.2f, 1.2f}, wood);
    auto* catapult = root.AddComponent<CatapultController>();
    engine::GameObject& arm = AddPivot(root, "Arm", {0.35f, 0.9f, 0});
    AddBox(arm, "Beam", {-0.85f, 0.08f, 0}, {1.8f, 0.14f, 0.14f}, wood);
    AddBox(arm, "Cup", {-1.75f, 0.15f, 0}, {0.4f, 0.12f, 0.4f}, nullptr, pal::WoodDark);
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
    for (auto* u : {&u0, &u1, &u2, &u3}) catapult->upgradesObject.push_back(u);
}

}  // namespace

void CatapultController::RegisterTemplates() {
    engine::Resources::RegisterTemplate(CATAPULT_PATH, BuildCatapult);
}

}  // namespace game
