#include "game/battle/CampScenery.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/resources/Resources.h"
#include "game/art/PixelCanvas.h"
#include "game/art/SceneryKit.h"
#include "game/art/SceneryPainter.h"
#include "game/battle/Water.h"
#include "game/campaign/tavern/TavernUIIcon.h"

namespace game {

namespace {

using art::AddBox;
using art::AddGroundTile;
using art::AddPicture;
using art::AddPivot;
using engine::GameObject;
namespace pal = art::pal;

// Draw order of flat things, lowest first: there is no depth buffer, so whatever lies on the ground
// is drawn after the ground.
constexpr int kOrderGround = -20, kOrderDitch = -19, kOrderWater = -18, kOrderDeck = -17, kOrderFarLand = -16;

// The ditch runs across the field in front of the wall (z -9 to 9); `digit` tints its banks by the
// land of a map battle (0 grass, 1 sand and rock, 2 snow, 3 a flooded ditch), -1 at home.
void BuildTrench(GameObject& root, int size, int digit) {
    const float width = 0.8f + 0.6f * static_cast<float>(size);
    AddGroundTile(root, "Ditch", {0, 0.01f, 0}, {width, 18}, art::DitchTexture(), kOrderDitch);
    const art::Rgba bank = digit == 1 ? pal::Sand : digit == 2 ? pal::Snow : pal::EarthDark.Shade(1.2f);
    // The earth thrown up on the far side from the wall (the enemy's side when seen from the city).
    const float side = digit < 0 ? 1.0f : -1.0f;
    AddBox(root, "Mound", {side * (width / 2 + 0.25f), 0.12f, 0}, {0.5f, 0.24f, 18}, nullptr, bank);
    if (size >= 2 || digit == 3) {
        GameObject& water = AddGroundTile(root, "Water", {0, 0.02f, 0}, {width * 0.8f, 18}, art::WaterTexture(), kOrderWater);
        water.AddComponent<Water>()->uvAnimationRate = {0, 0.04f};
    }
}

void BuildBridge(GameObject& root, int level) {
    const art::Rgba deck = level >= 2 ? pal::Stone : pal::Wood;
    AddBox(root, "Deck", {0, 0.08f, 0}, {2.6f, 0.14f, 2.8f}, art::BridgeTexture(level, false), deck).GetComponent<engine::ShapeRenderer>()->sortingOrder = kOrderDeck;
}

void BuildBridgeComplement(GameObject& root, int level) {
    const art::Rgba rail = level >= 2 ? pal::Stone : level == 1 ? pal::WoodDark : pal::Wood;
    for (float z : {-1.35f, 1.35f}) {
        AddBox(root, "Rail", {0, 0.55f, z}, {2.6f, 0.12f, 0.12f}, nullptr, rail);
        for (float x : {-1.2f, 0.0f, 1.2f}) AddBox(root, "Post", {x, 0.3f, z}, {0.14f, 0.5f, 0.14f}, nullptr, rail);
    }
}

// A row of sharpened stakes across the field, leaving the way over the bridge open. Rows placed
// turned -90° about x carry their stakes turned back upright.
void BuildStakes(GameObject& root, int kind, bool turned) {
    GameObject& row = turned ? AddPivot(root, "Row", {}, {90, 0, 0}) : root;
    auto wood = art::TimberTexture(pal::Wood);
    for (int k = 0; k < 12; ++k) {
        const float z = (k < 6 ? -1.0f : 1.0f) * (2.0f + 1.2f * static_cast<float>(k % 6));
        GameObject& stake = AddBox(row, "Stake", {0, 0.35f, z}, {0.12f, 0.8f + 0.15f * kind, 0.12f}, wood);
        stake.transform().SetLocalEulerAngles({0, 0, -30});  // leaning toward the attackers
    }
}

void BuildTorches(GameObject& root, int index) {
    // Standing where the model puts them: beside the gate, then out on the field.
    const float x = index == 0 ? 29.8f : 34.0f, z = index == 0 ? 2.4f : 7.0f;
    for (float s : {-1.0f, 1.0f}) {
        GameObject& torch = AddPicture(root, "Torch", {x, 0, s * z}, {0.35f, 1.9f}, art::TorchTexture());
        GameObject& flame = AddPivot(torch, "Flame", {0, 1.75f, 0}, {-90, 0, 0});
        art::AddParticles(flame, pal::Fire, 0.3f, 0.6f, 0.5f, 0, 12).shapeRadius = 0.05f;
    }
}

void BuildBackground(GameObject& root, int index) {
    AddPicture(root, "Camp", {14, 0, 20}, {36, 13.5f}, art::BackdropTexture(index), kOrderFarLand + 1)
        .transform()
        .SetLocalEulerAngles({27, 0, 0});
    // Tents in the camp, more of them as it grows.
    for (int k = 0; k <= index / 3; ++k)
        AddPicture(root, "Tent", {13.0f + 2.6f * static_cast<float>(k % 5), 0, 10.5f + 1.5f * static_cast<float>(k / 5)},
                   {2.4f, 1.9f}, art::TentTexture(Faction::Roman));
}

void BuildTavernBackground(GameObject& root, int index) {
    AddPicture(root, "Yard", {18.5f, 0, -4.0f}, {6, 3}, art::TavernBackdropTexture(index));
}

// The land of a battle: the field's ground, a river or the sea, and the far hills behind. At home the
// camera looks toward +z, in the map battles toward -z, so the far land stands on that side.
void BuildLand(GameObject& root, CityTerrain terrain, bool home) {
    // Plain patches of two close shades, and tufts scattered over the field.
    const art::Rgba ground = art::GroundColour(terrain, home);
    for (int i = 0; i < 12; ++i)
        for (int j = 0; j < 6; ++j)
            AddGroundTile(root, "Ground", {-5.0f + 10.0f * i, 0, -25.0f + 10.0f * j}, {10, 10}, nullptr, kOrderGround)
                .GetComponent<engine::ShapeRenderer>()
                ->color = art::ToColor(ground.Shade((i + j) % 2 ? 0.97f : 1.0f));
    auto tuft = art::TuftTexture(terrain, home);
    for (int k = 0; k < 90; ++k) {
        const float x = 20 + art::Hash01(91, k, 0) * 70, z = -12 + art::Hash01(91, k, 1) * 24;
        AddPicture(root, "Tuft", {x, 0, z}, {0.45f, 0.3f}, tuft, kOrderDeck);
    }
    // The far land ends the ground, leaning back to face the camera squarely.
    const float far = home ? 22.0f : -22.0f;
    AddPicture(root, "FarLand", {50, -0.5f, far}, {144, 18}, art::ScenarioBackdropTexture(terrain, home), kOrderFarLand)
        .transform()
        .SetLocalEulerAngles({27, home ? 0.0f : 180.0f, 0});
    const bool wet = home || terrain == CityTerrain::Beach || terrain == CityTerrain::GreenRiver ||
                     terrain == CityTerrain::Cascade;
    if (wet) {
        const float z = home ? 18.0f : (terrain == CityTerrain::Beach ? -24.0f : -17.0f);
        GameObject& water = AddGroundTile(root, terrain == CityTerrain::Beach && !home ? "Sea" : "River",
                                          {50, 0.02f, z}, {130, terrain == CityTerrain::Beach && !home ? 14.0f : 4.0f},
                                          art::WaterTexture(), kOrderWater);
        water.AddComponent<Water>()->uvAnimationRate = {0.02f, 0};
    }
}

void BuildBank(GameObject& root, int level) {
    const float s = 1.0f + 0.02f * static_cast<float>(level);
    AddPicture(root, "Strongroom", {}, {4.0f * s, 3.5f * s}, art::BankTexture(level));
}

void BuildTavern(GameObject& root) {
    AddPicture(root, "House", {}, {4.2f, 3.7f}, art::TavernTexture());
    TavernUIIcon::BuildSign(root);
}

// Scenario numbers of the map battles' lands.
constexpr std::pair<int, CityTerrain> kScenarios[] = {
    {2, CityTerrain::MountainSnow}, {3, CityTerrain::Rocky},      {4, CityTerrain::Beach},   {5, CityTerrain::Mountain},
    {6, CityTerrain::GreenRiver},   {7, CityTerrain::PlainsGreen}, {8, CityTerrain::Cascade}};

}  // namespace

void CampScenery::RegisterTemplates() {
    using engine::Resources;
    const std::string trench = TRENCH_PATH, bridge = BRIDGE_PATH;
    for (int n = 0; n < 3; ++n) {
        const std::string s = std::to_string(n);
        Resources::RegisterTemplate(trench + s, [n](GameObject& r) { BuildTrench(r, n, -1); });
        for (int d = 0; d < kTerrainDigits; ++d)
            Resources::RegisterTemplate(trench + s + "_Inverted_" + std::to_string(d),
                                        [n, d](GameObject& r) { BuildTrench(r, n, d); });
        Resources::RegisterTemplate(bridge + s, [n](GameObject& r) { BuildBridge(r, n); });
        Resources::RegisterTemplate(bridge + s + "_Complement", [n](GameObject& r) { BuildBridgeComplement(r, n); });
        Resources::RegisterTemplate(STAKE_PATH + s, [n](GameObject& r) { BuildStakes(r, n, n > 0); });
    }
    for (int n = 0; n < 2; ++n)
        Resources::RegisterTemplate(TORCH_PATH + std::to_string(n), [n](GameObject& r) { BuildTorches(r, n); });
    for (int n = 0; n < kBackgrounds; ++n)
        Resources::RegisterTemplate(BACKGROUND_PATH + std::to_string(n), [n](GameObject& r) { BuildBackground(r, n); });
    for (int n = 0; n < kTavernBackgrounds; ++n)
        Resources::RegisterTemplate(TAVERN_BACKGROUND_PATH + std::to_string(n),
                                    [n](GameObject& r) { BuildTavernBackground(r, n); });
    Resources::RegisterTemplate(SCENARIO_HOME_PATH, [](GameObject& r) { BuildLand(r, CityTerrain::PlainsGreen, true); });
    for (auto [n, terrain] : kScenarios)
        Resources::RegisterTemplate(SCENARIO_PATH + std::to_string(n),
                                    [t = terrain](GameObject& r) { BuildLand(r, t, false); });
    for (int n = 0; n < kBankLevels; ++n)
        Resources::RegisterTemplate(BANK_PATH + std::to_string(n), [n](GameObject& r) { BuildBank(r, n); });
    Resources::RegisterTemplate(TAVERN_PATH, BuildTavern);
}

}  // namespace game
