#include "MapSceneFixture.h"


#include <algorithm>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "game/campaign/map/CityIcon.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/Touch_Map.h"
#include "game/campaign/map/UIDefendColonyMenu.h"
#include "game/campaign/map/UIMapController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace maptest {

namespace {

// One tally for the whole process, so it outlives a single test; SetUp clears it, or a window made
// in an earlier test would still count.
std::map<std::string, int>& Counts() {
    static std::map<std::string, int> counts;
    return counts;
}

// The path is captured by value because the template is kept and run later, after the arguments
// are gone.
void RegisterStandIn(const std::string& path, bool defendMenu) {
    engine::Resources::RegisterTemplate(path, [path, defendMenu](engine::GameObject& root) {
        ++Counts()[path];
        if (defendMenu) root.AddComponent<game::UIDefendColonyMenu>();
    });
}

template <class T>
T& OnMapRoot() {
    engine::GameObject* root = engine::GameObject::Find("MapController");
    T* component = root ? root->GetComponent<T>() : nullptr;
    // A reference cannot be null, so a missing root or component ends the test here with a
    // message.
    if (!component) throw std::runtime_error("the map scene's root lacks a controller");
    return *component;
}

}  // namespace

void MapSceneTest::SetUp() {
    BattleSceneTest::SetUp();
    Counts().clear();
    // As the camp's map button leaves it, after the main scene's load has forced the capital held.
    game::Touch_Map::ResetCameraPosition();
    game::PlayerPrefsController::CitiesConquered[0] = true;
    game::PlayerPrefsController::CitiesStars[0] = 3;
    listener_ = engine::Log::AddListener([this](const engine::LogMessage& m) { lines.push_back(m.text); });
    // The engine object's analytics and advertising components, as the start-up scene leaves them.
    engine::GameObject* services = engine::GameObject::Create("ZandoltEngineServices");
    // Without this the scene load in LoadMap would destroy the services.
    services->DontDestroyOnLoad();
    services->AddComponent<game::ZandoltEngineFirebase>();
    services->AddComponent<game::ZandoltEngineAds>();
    using D = game::UIMapController;
    RegisterStandIn(D::DEFEND_COLONY_PATH, true);
    RegisterStandIn(std::string(D::DEFEND_COLONY_PATH) + D::DEFEND_COLONY_DONE_SUFFIX, true);
    for (const char* path :
         {D::VICTORY_CRYSTALS_PATH, D::NEW_CHARACTER_PATH, D::STORE_PATH, D::VICTORIES_PATH})
        RegisterStandIn(path, false);
}

void MapSceneTest::TearDown() {
    // The listener captures this, so it must go before the fixture does; removing it first also
    // keeps the base class's clean-up out of lines.
    engine::Log::RemoveListener(listener_);
    BattleSceneTest::TearDown();
}

bool MapSceneTest::Logged(const std::string& prefix) const {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& l) { return l.starts_with(prefix); });
}

void MapSceneTest::LoadMap() {
    engine::SceneManager::LoadScene("MapScene");
    Step(2);
}

void MapSceneTest::AtTutorialStep(int step) {
    game::PlayerPrefsController::forceTutorialDone = false;
    auto& steps = game::PlayerPrefsController::tutorialSteps;
    // Step 19 sets entries 0 to 18 to 1 and the rest to 0, so a test can also move backwards.
    for (std::size_t i = 0; i < steps.size(); ++i) steps[i] = static_cast<int>(i) < step;
}

// Writes only the arrays in memory; a test that goes on to load the saved state has to call
// SaveCitiesConquered first.
void MapSceneTest::Conquer(std::initializer_list<int> cities, int level, int stars) {
    for (int c : cities) {
        const auto i = static_cast<std::size_t>(c);
        game::PlayerPrefsController::CitiesConquered[i] = true;
        game::PlayerPrefsController::CitiesLevel[i] = level;
        game::PlayerPrefsController::CitiesStars[i] = stars;
    }
}

game::MapController& MapSceneTest::Map() const {
    return OnMapRoot<game::MapController>();
}
game::UIMapController& MapSceneTest::Display() const {
    return OnMapRoot<game::UIMapController>();
}
game::CityIcon& MapSceneTest::City(int index) const {
    return *Map().citiesArray.at(static_cast<std::size_t>(index));
}
game::Touch_Map& MapSceneTest::Camera() const {
    return *engine::Camera::main()->gameObject().GetComponent<game::Touch_Map>();
}

std::set<int> MapSceneTest::Shown() const {
    std::set<int> shown;
    for (const auto& city : Map().citiesArray)
        if (city && city->gameObject().activeSelf()) shown.insert(city->CityIndex());
    return shown;
}

engine::Vector2 MapSceneTest::ScreenPointOf(engine::Vector3 world) const {
    const engine::Vector3 p = engine::Camera::main()->WorldToScreenPoint(world);
    return {p.x, p.y};
}

void MapSceneTest::TapCity(int index) {
    // The point is worked out with the camera as it stands now, so the city has to be in view.
    engine::Input::InjectTap(ScreenPointOf(City(index).transform().position()));
    Step(3);
}

int MapSceneTest::Made(const std::string& path) {
    auto it = Counts().find(path);
    return it == Counts().end() ? 0 : it->second;
}

bool MapWindowTest::Open() {
    return gameWindow->Open();
}

void MapWindowTest::Frames(int n) {
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_TRUE(gameWindow->Frames(n));
}

void MapWindowTest::Shot(const std::string& name) {
    const std::string file = gameWindow->Shot("map-" + name);
    // The existence check comes first because file_size throws for a missing file.
    EXPECT_TRUE(std::filesystem::exists(file) && std::filesystem::file_size(file) > 0) << file;
}

}  // namespace maptest
