/*
 * Builds the campaign map in code: a camera with touch control, the cities read from their table,
 * a painted board behind them, the sound players, and the interface with its controllers.
 * RegisterMapScene hands BuildMap to the scene manager, so nothing is made until the scene loads.
 * Windows come from a registry that outlives the scene and is run through on each build.
 * BuildMap's order matters: the board is painted from the finished cities, and the controllers sit
 * on an inactive object until their references are filled in.
 */
#include "game/scenes/MapScene.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/art/MapPainter.h"
#include "game/battle/TimeController.h"
#include "game/battle/TutorialController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/map/CitiesTable.h"
#include "game/campaign/map/CityConfigurationDefence.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/Touch_Map.h"
#include "game/campaign/map/UIMapController.h"
#include "game/campaign/map/AnimationVictoryMap.h"
#include "game/campaign/map/UIDefendColonyMenu.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/campaign/map/UIWindowUpgradeColony.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/scenes/SceneCamera.h"
#include "game/scenes/ScenePlayers.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UILayersController.h"

namespace game {

namespace {

using engine::GameObject;

// The function-local static is created on first use, so a window can be added however early the
// call comes. The map is sorted by key, so windows are built in name order, not in the order they
// were added: "UIIncomeColonies" comes before "UIWindowUpgradeColony".
std::map<std::string, MapSceneWindowBuilder>& WindowBuilders() {
    static std::map<std::string, MapSceneWindowBuilder> builders;
    return builders;
}

// The camera as the scene holds it: orthographic, looking at the map from in front.
void BuildCamera() {
    engine::Camera& camera = CreateMainCamera({0.24f, 0.44f, 0.63f, 1.0f});
    camera.orthographicSize = 5.0f;
    // Measured from the camera at z = -10, the two planes take in z from -9.7 to 990, which holds
    // both the board at z = 1 and the labels slightly in front of z = 0.
    camera.nearClipPlane = 0.3f;
    camera.farClipPlane = 1000.0f;
    auto* touch = camera.gameObject().AddComponent<Touch_Map>();
    touch->myCamera = engine::Ref<engine::Camera>(&camera);
    touch->cameraTransform = engine::Ref<engine::Transform>(&camera.transform());
}

// Needs the finished cities, because their places and factions are painted into the board's
// texture. An empty list still gives a board, just without places on it.
void BuildBoard(const std::vector<engine::Ref<CityIcon>>& cities) {
    std::vector<std::pair<engine::Vector2, Faction>> places;
    for (const auto& city : cities) {
        const engine::Vector3 p = city->transform().position();
        places.emplace_back(engine::Vector2{p.x, p.y}, city->cityFaction);
    }
    GameObject* board = GameObject::Create("MapBoard");
    auto* sprite = board->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = art::MapTexture(Touch_Map::kMapHalfWidth, Touch_Map::kMapHalfHeight, places);
    // The constants are half extents, hence the doubling. The texture is painted from the same two
    // values, so changing them in one place only would shift the painted places away from the city
    // icons.
    sprite->size = {2 * Touch_Map::kMapHalfWidth, 2 * Touch_Map::kMapHalfHeight};
    // Below the orders 2 to 5 that the city sprites use, so the board stays behind them.
    sprite->sortingOrder = -10;
    board->transform().SetPosition({0, 0, 1});
}

// Position is local to the parent, so the parent's scale applies: an x offset of 0.75 under a city
// scaled by 0.5 lands 0.375 from its centre. The returned renderer belongs to the new child
// object.
engine::SpriteRenderer& Picture(GameObject& parent, const std::string& name, engine::Vector3 at,
                                engine::Vector2 size, std::shared_ptr<engine::Texture> texture, int order) {
    GameObject* g = GameObject::Create(name, &parent.transform());
    g->transform().SetLocalPosition(at);
    auto* sprite = g->AddComponent<engine::SpriteRenderer>();
    sprite->sprite = std::move(texture);
    sprite->size = size;
    sprite->sortingOrder = order;
    return *sprite;
}

// One city object as the editor lays it out: the picture, the tap area, the star badge, the upgrade
// mark and the strength label on its plate. Hidden until the map shows it.
CityIcon& BuildCity(GameObject& parent, int index, const CityRecord& record) {
    // The index is the row in the cities table, and row 0 is treated as the capital, so the
    // table's order carries meaning.
    GameObject* city = GameObject::Create("City_" + std::to_string(index), &parent.transform());
    city->SetActive(false);
    city->transform().SetLocalPosition({record.position.x, record.position.y, 0});
    // Halves everything beneath the city as well: a town picture of 1.6 covers 0.8 on the map, the
    // capital's 2.4 covers 1.2.
    city->transform().SetLocalScale({0.5f, 0.5f, 0.5f});
    auto* picture = city->AddComponent<engine::SpriteRenderer>();
    picture->sprite = index == 0 ? art::CapitalTexture() : art::TownTexture(record.cityFaction);
    picture->size = index == 0 ? engine::Vector2{2.4f, 2.4f} : engine::Vector2{1.6f, 1.6f};
    picture->sortingOrder = 2;
    // The capital takes no taps: it is never fought over.
    if (index > 0) {
        auto* box = city->AddComponent<engine::BoxCollider>();
        // In the city's local units. With the centre below, the box runs from -1.25 to 0.75 in x,
        // and at half scale it covers 1 by 1.5 on the map.
        box->SetSize({2, 3, 3});
        box->SetCenter({-0.25f, 0, 0});
        auto* defence = city->AddComponent<CityConfigurationDefence>();
        // Assigning through the base reference copies just the CityDefenceData part and leaves the
        // rest of the component as it was created.
        static_cast<CityDefenceData&>(*defence) = record.defence;
    }
    auto* icon = city->AddComponent<CityIcon>();
    icon->cityTerrain = record.cityTerrain;
    icon->cityFaction = record.cityFaction;
    icon->cityStrength = record.cityStrength;
    // All pictures are handed over up front, levels 0 to 4 here and star badges 0 to 3 below. The
    // bounds must agree with the sizes of the icon's arrays.
    for (int level = 0; level < 5; ++level)
        icon->cityIcon[static_cast<std::size_t>(level)] = art::ColonyTexture(level);
    icon->cityIconDefenceColony = art::DefenceShieldTexture();
    for (int s = 0; s < 4; ++s) icon->cityIconStars[static_cast<std::size_t>(s)] = art::StarsTexture(s);

    engine::SpriteRenderer& stars =
        Picture(*city, "Stars", {0, 0, -0.01f}, {1.6f, 0.6f}, art::StarsTexture(0), 4);
    // The badge hangs above the picture; SetStatus nudges it by the star count.
    stars.pivot = {0.5f, -1.4f};
    // Only the renderer is switched off here, while the plus mark below has its whole object
    // deactivated. Code that shows either one must use the matching switch.
    stars.SetEnabled(false);
    icon->rendererStars = engine::Ref<engine::SpriteRenderer>(&stars);
    engine::SpriteRenderer& plus =
        Picture(*city, "Plus", {0.75f, 0.6f, -0.02f}, {0.6f, 0.6f}, art::PlusTexture(), 5);
    plus.gameObject().SetActive(false);
    icon->objectPlus = engine::Ref<GameObject>(&plus.gameObject());

    GameObject* container = GameObject::Create("PowerContainer", &city->transform());
    // Multiplies with the city's 0.5 to 0.175, so the plate of 4.8 by 1.6 covers 0.84 by 0.28 on
    // the map and hangs about 0.58 below the city's centre.
    container->transform().SetLocalScale({0.35f, 0.35f, 0.35f});
    icon->transformPowerContainer = engine::Ref<engine::Transform>(&container->transform());
    engine::SpriteRenderer& plate =
        Picture(*container, "LabelPlate", {0, -3.3f, -0.01f}, {4.8f, 1.6f}, art::LabelPlateTexture(), 3);
    icon->labelRenderer = engine::Ref<engine::SpriteRenderer>(&plate);
    GameObject* labelObject = GameObject::Create("Label", &container->transform());
    auto* canvas = labelObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::Canvas::RenderMode::WorldSpace);
    engine::RectTransform& rect = engine::RectTransform::Of(*labelObject);
    // At the scale of 0.02 set below, 240 by 80 becomes 4.8 by 1.6, exactly the plate's size.
    // Change one and the text no longer fits its plate.
    rect.SetSizeDelta({240, 80});
    labelObject->transform().SetLocalPosition({0, -3.3f, -0.02f});
    labelObject->transform().SetLocalScale({0.02f, 0.02f, 0.02f});
    engine::Text& text = engine::UiFactory::CreateText(*labelObject, "Text", "", 56, engine::Color::white());
    engine::RectTransform::Of(text.gameObject()).Stretch();
    text.SetAlignment(engine::TextAnchor::MiddleCenter);
    text.SetBold(true);
    text.SetRaycastTarget(false);
    icon->labelText = engine::Ref<engine::Text>(&text);
    return *icon;
}

// Works in two passes, since a city may connect to one further down the table that does not exist
// yet during the first.
std::vector<engine::Ref<CityIcon>> BuildCities() {
    std::vector<engine::Ref<CityIcon>> cities;
    // A refused table leaves an empty map rather than a guessed one; the log says why.
    const std::optional<std::vector<CityRecord>> table = CitiesTable::Load();
    if (!table) return cities;
    GameObject* parent = GameObject::Create("Cities");
    for (std::size_t i = 0; i < table->size(); ++i)
        cities.emplace_back(&BuildCity(*parent, static_cast<int>(i), (*table)[i]));
    // Connections are row numbers used directly as indices, so each must lie within the table. A
    // link is added only in the direction the table lists it; a road usable both ways has to
    // appear in both rows.
    for (std::size_t i = 0; i < table->size(); ++i)
        for (int next : (*table)[i].citiesConnected)
            cities[i]->citiesConnected.push_back(cities[static_cast<std::size_t>(next)]);
    return cities;
}

void BuildMap() {
    BuildCamera();
    std::vector<engine::Ref<CityIcon>> cities = BuildCities();
    BuildBoard(cities);
    // The music and sound players come first: the display finds them when it wakes.
    AddScenePlayers(false);
    engine::Canvas& canvas = CreateGameCanvas("CanvasMap");
    auto* stack = GameObject::Create("UILayersController")->AddComponent<UILayersController>();

    GameObject* root = GameObject::Create("MapController");
    // Kept inactive while components are added and wired, so they don't wake with empty
    // references.
    root->SetActive(false);
    root->AddComponent<TimeController>();
    root->AddComponent<OfferController>();
    root->AddComponent<AchievementsController>();
    auto* tutorial = root->AddComponent<TutorialController>();
    auto* map = root->AddComponent<MapController>();
    auto* display = root->AddComponent<UIMapController>();
    // Both controllers receive the same list in the same order, so an index means the same city in
    // each.
    map->citiesArray = cities;
    display->citiesArray = cities;
    display->uiLayersController = engine::Ref<UILayersController>(stack);
    // Must come before the tutorial takes the display's button and before the windows are added to
    // the same canvas.
    display->BuildDisplay(canvas.gameObject());
    // The tutorial hides the way back to the camp while it leads the first invasion.
    tutorial->buttonBackMap = display->mainMenu;
    for (const auto& [name, build] : WindowBuilders()) build(canvas.gameObject());
    // The display is the base of the stack: its object holds the canvas it drew on.
    canvas.transform().SetParent(&root->transform(), false);
    // Last on purpose: cities, display, windows and canvas are all in place when the controllers
    // wake.
    root->SetActive(true);
}

}  // namespace

// Only stores the builder. One added while the map is already standing shows up the next time the
// scene is built.
void AddMapSceneWindow(const std::string& name, MapSceneWindowBuilder builder) {
    WindowBuilders()[name] = std::move(builder);
}

void RegisterMapScene() {
    // The colony windows, the victories strip and the gem flight of the map, and the colony ticker.
    UIDefendColonyMenu::RegisterTemplates();
    VictoriesUI::RegisterTemplates();
    AnimationVictoryMap::RegisterTemplates();
    AddMapSceneWindow("UIIncomeColonies",
                      [](engine::GameObject& canvas) { UIIncomeColonies::Build(canvas, true, false); });
    // The canvas goes unused because this window's Build takes none.
    AddMapSceneWindow("UIWindowUpgradeColony", [](engine::GameObject&) { UIWindowUpgradeColony::Build(); });
    engine::SceneManager::RegisterScene("MapScene", [] { BuildMap(); });
}

}  // namespace game
