/*
 * Builds the developer test and example scenes in code and makes them available by name.
 * RegisterDevToolsScenes ties each name to a builder function, which the scene manager can then
 * call; OpenDevToolsScene checks a requested name against the same set of names and narrows the
 * build list to it. The four test builders share a log screen and put it up before the test
 * objects, while the services and logo scenes lay out their own canvases. Positions on these
 * canvases are given from the centre, with y growing upwards.
 */
#include "game/devtools/DevToolsScenes.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/devtools/CheckActive.h"
#include "game/devtools/DevLogView.h"
#include "game/devtools/DirectVictory.h"
#include "game/devtools/ExampleAnimationLogo.h"
#include "game/devtools/ExampleScript.h"
#include "game/devtools/InjectorDependency1.h"
#include "game/devtools/InjectorTestValues.h"
#include "game/devtools/NodeTest.h"
#include "game/devtools/PoolInstanceBehaviour.h"
#include "game/devtools/RunTests.h"
#include "game/devtools/SignalsTest.h"
#include "game/devtools/SpawnerBehaviour.h"
#include "game/framework/SetDataAssets.h"
#include "game/framework/SetDataAssetsByKey.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltPool.h"
#include "game/scenes/SceneCamera.h"
#include "game/scenes/SplashScene.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAdsConfiguration.h"
#include "game/ui/LogoPicture.h"
#include "game/ui/TranslationTextUI.h"

namespace game {

namespace {

const engine::Color kBackground{0.10f, 0.11f, 0.14f, 1.0f};
const engine::Color kGold{0.93f, 0.74f, 0.32f, 1.0f};
const engine::Color kLabel{0.80f, 0.82f, 0.86f, 1.0f};
const engine::Color kButton{0.32f, 0.20f, 0.12f, 1.0f};

// The text starts empty: AddTerm leaves the words to the translation component, and the log and
// status texts are written later by the components that hold them. Raycasts are off so that a text
// never takes a press meant for a button.
engine::Text& AddText(engine::GameObject& parent, const std::string& name, engine::Vector2 position,
                      engine::Vector2 size, int fontSize, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::Text& text = engine::UiFactory::CreateText(parent, name, "", fontSize, color);
    text.SetAlignment(alignment);
    text.SetRaycastTarget(false);
    engine::RectTransform::Of(text.gameObject()).Place({0.5f, 0.5f}, position, size);
    return text;
}

// A label whose words come from the translation tables.
engine::Text& AddTerm(engine::GameObject& parent, const std::string& term, engine::Vector2 position,
                      engine::Vector2 size, int fontSize, engine::Color color,
                      engine::TextAnchor alignment = engine::TextAnchor::MiddleLeft) {
    engine::Text& text = AddText(parent, term, position, size, fontSize, color, alignment);
    text.gameObject().AddComponent<TranslationTextUI>()->textLabel = term;
    return text;
}

// A canvas with the scene's translated title and, below it, the newest lines of the log.
engine::Text& BuildLogScreen(const std::string& titleTerm) {
    CreateMainCamera(kBackground);
    engine::GameObject& root = engine::UiFactory::CreateCanvas("CanvasDevTools").gameObject();
    AddTerm(root, titleTerm, {0, 320}, {1200, 60}, 36, kGold, engine::TextAnchor::MiddleCenter).SetBold(true);
    engine::Text& lines = AddText(root, "Log", {0, -30}, {1200, 620}, 20, kLabel, engine::TextAnchor::UpperLeft);
    auto* view = root.AddComponent<DevLogView>();
    // The view reads this handle only in its LateUpdate, so it can be set after the component is
    // added.
    view->text = &lines;
    return lines;
}

// Each call makes a separate asset, so the one injected by type and the one injected by key can be
// told apart by their strings.
std::shared_ptr<InjectedDataAsset> DataAsset(const std::string& text) {
    auto asset = std::make_shared<InjectedDataAsset>();
    asset->testString = text;
    return asset;
}

// Sets up one asset to be found by type and one under the key RunTests names, then the test, then
// the dependency it has to wait for.
void BuildInjectorTest() {
    BuildLogScreen("DEVTOOLS/injector_test");
    // The test starts before its dependency, so its first lookup fails and its delegated callbacks
    // wait; the registrars come first, as they register at creation.
    engine::GameObject* registrars = engine::GameObject::Create("DataAssetRegistrars");
    registrars->AddComponent<SetDataAssets>()->objectsToSet = {DataAsset("Data asset injected by type")};
    registrars->AddComponent<SetDataAssetsByKey>()->objectsToSet = {
        {RunTests::DATA_ASSET_KEY, DataAsset("Data asset injected by key")}};
    engine::GameObject::Create("RunTests")->AddComponent<RunTests>();
    engine::GameObject::Create("InjectorDependency1")->AddComponent<InjectorDependency1>();
}

// The log screen goes first so that its listener is in place before the test component is there to
// log anything. The other log-based tests keep the same order.
void BuildSignalsTest() {
    BuildLogScreen("DEVTOOLS/signals_test");
    engine::GameObject::Create("SignalsTest")->AddComponent<SignalsTest>();
}

void BuildNodeTest() {
    BuildLogScreen("DEVTOOLS/node_test");
    engine::GameObject::Create("NodeTest")->AddComponent<NodeTest>();
}

void BuildPoolTest() {
    engine::Text& lines = BuildLogScreen("DEVTOOLS/pool_test");
    // Moves the log from the middle of the screen to a smaller box at the lower left, leaving the
    // centre free for the flying clones.
    engine::RectTransform::Of(lines.gameObject()).Place({0.5f, 0.5f}, {-400, -200}, {400, 200});
    // The clones fly out of this box and go back to the pool as they leave it.
    engine::GameObject* area = engine::GameObject::Create("SpawnArea");
    area->AddComponent<engine::BoxCollider>()->SetSize({6, 6, 6});
    engine::GameObject* spawner = engine::GameObject::Create("Spawner");
    auto* pool = spawner->AddComponent<ZandoltPool>();
    // The path resolves to a template that has to be registered beforehand; RegisterDevToolsScenes
    // does so before it registers this scene.
    pool->templateObject = engine::Resources::Load(PoolInstanceBehaviour::TEMPLATE_PATH);
    pool->maxPoolSize = 4;
    auto* spawn = spawner->AddComponent<SpawnerBehaviour>();
    // The pool is handed over explicitly, although both components sit on the same object.
    spawn->pool = pool;
    spawn->velocity = {2, 1, 0};
    spawn->spawnTime = 0.4f;
}

// Pairs a translation term with the ExampleScript member that shows its value, so one loop can
// build each row and fill in the right field.
struct StatusRow {
    const char* term;
    engine::Ref<engine::Text> ExampleScript::*field;
};

void BuildServicesExample() {
    // Opened from a running game the engine object is already there; opened first, the scene brings
    // its own, whose held background load never activates.
    if (!ZandoltInjector::the().InjectInstance<ZandoltEngine>()) {
        // Both kinds of advertising on, so the panel has readiness to show.
        ZandoltEngine& host = BuildEngineHost();
        // Reached only for the host built just above; an engine object that was already running
        // keeps its own advertising settings.
        if (auto* ads = host.zandoltEngineConfigAndroid->GetComponent<ZandoltEngineAdsConfiguration>()) {
            ads->enableInterstitials = true;
            ads->enableVideoRewards = true;
        }
    }
    CreateMainCamera(kBackground);
    engine::GameObject& root = engine::UiFactory::CreateCanvas("CanvasServices").gameObject();
    AddTerm(root, "DEVTOOLS/services_title", {0, 320}, {1200, 60}, 36, kGold, engine::TextAnchor::MiddleCenter)
        .SetBold(true);
    // The panel is added with its text fields still unset; the loop below fills the ones listed in
    // the table before this builder returns.
    auto* panel = root.AddComponent<ExampleScript>();

    // The order here is the order on screen, top to bottom. A new status needs a field in
    // ExampleScript and a line here, and the loop does the rest.
    const StatusRow rows[] = {
        {"DEVTOOLS/geolocation", &ExampleScript::dataTextGeoLocation},
        {"DEVTOOLS/notifications", &ExampleScript::dataTextNotifications},
        {"DEVTOOLS/time_retriever", &ExampleScript::dataTextTimeRetriever},
        {"DEVTOOLS/analytics", &ExampleScript::dataTextFirebaseAnalytics},
        {"DEVTOOLS/purchases", &ExampleScript::dataTextIAPS},
        {"DEVTOOLS/games_service", &ExampleScript::dataTextGooglePlay},
        {"DEVTOOLS/ads", &ExampleScript::dataTextAds},
        {"DEVTOOLS/interstitial", &ExampleScript::dataTextAdsInterstitial},
        {"DEVTOOLS/video_reward", &ExampleScript::dataTextAdsVideoReward},
        {"DEVTOOLS/video_status", &ExampleScript::textVideoRewardStatus},
        {"DEVTOOLS/cloud_status", &ExampleScript::textCloudStatus},
        {"DEVTOOLS/version", &ExampleScript::dataTextVersion},
    };
    // Rows are 44 high and 48 apart, which leaves a gap of 4. The twelve rows run from 250 down to
    // 250 - 11 * 48 = -278.
    float y = 250;
    for (const StatusRow& row : rows) {
        // The caption and the value share the same y. The caption is translated, while the value
        // is a plain text that the panel's field points to.
        AddTerm(root, row.term, {-450, y}, {300, 44}, 24, kLabel);
        (panel->*row.field) = &AddText(root, std::string(row.term) + "_value", {-130, y}, {340, 44}, 24, kLabel);
        y -= 48;
    }

    struct ButtonRow {
        const char* term;
        void (ExampleScript::*press)();
    };
    // Buttons fill the grid from left to right, then downwards, so moving an entry shifts all
    // those after it.
    const ButtonRow buttons[] = {
        {"DEVTOOLS/leaderboard", &ExampleScript::ButtonLeaderboard},
        {"DEVTOOLS/achievements", &ExampleScript::ButtonAchievements},
        {"DEVTOOLS/log_out", &ExampleScript::ButtonGPLogOut},
        {"DEVTOOLS/log_in", &ExampleScript::ButtonGPLogIn},
        {"DEVTOOLS/social_page", &ExampleScript::ButtonFacebookPage},
        {"DEVTOOLS/web_page", &ExampleScript::ButtonWebPage},
        {"DEVTOOLS/share", &ExampleScript::ButtonShareAllMedia},
        {"DEVTOOLS/rate", &ExampleScript::ButtonRateApp},
        {"DEVTOOLS/more_games", &ExampleScript::ButtonMoreGames},
        {"DEVTOOLS/show_banner", &ExampleScript::ButtonShowBanner},
        {"DEVTOOLS/hide_banner", &ExampleScript::ButtonHideBanner},
        {"DEVTOOLS/show_interstitial", &ExampleScript::ButtonShowInterstitial},
        {"DEVTOOLS/show_video", &ExampleScript::ButtonShowVideo},
        {"DEVTOOLS/save_game", &ExampleScript::ButtonSaveGame},
        {"DEVTOOLS/load_game", &ExampleScript::ButtonLoadGame},
    };
    int index = 0;
    for (const ButtonRow& b : buttons) {
        // Three columns, 215 apart, and rows 70 apart. Index 4 gives column 1 and row 1, so x =
        // 305 and y = 160; the last, index 14, lands at x = 520 and y = -50. The division by 3 has
        // to stay in integers: as a float it would make the buttons slope down within a row.
        const engine::Vector2 at{90.0f + 215.0f * static_cast<float>(index % 3),
                                 230.0f - 70.0f * static_cast<float>(index / 3)};
        engine::Button& button = engine::UiFactory::CreateButton(root, b.term);
        engine::RectTransform::Of(button.gameObject()).Place({0.5f, 0.5f}, at, {200, 56});
        if (auto* image = button.gameObject().GetComponent<engine::Image>()) image->SetColor(kButton);
        // The term was passed to CreateButton as a plain string; the translation component added
        // here ties the label to the translation tables instead.
        if (auto* label = button.gameObject().GetComponentInChildren<engine::Text>(true)) {
            label->SetFontSize(20);
            label->SetColor(kGold);
            label->gameObject().AddComponent<TranslationTextUI>()->textLabel = b.term;
        }
        // Binds the method to this panel instance, which sits on the same canvas as the buttons
        // that call it.
        button.onClick.AddListener(engine::Callback<>::Bind(panel, b.press));
        ++index;
    }
}

// The animation goes on the logo's own object, while the other two components go on the canvas
// root, apart from the picture.
void BuildLogoExample() {
    CreateMainCamera(kBackground);
    engine::GameObject& root = engine::UiFactory::CreateCanvas("CanvasLogo").gameObject();
    AddTerm(root, "DEVTOOLS/logo_title", {0, 300}, {1200, 60}, 36, kGold, engine::TextAnchor::MiddleCenter)
        .SetBold(true);
    engine::Image& logo = engine::UiFactory::CreateImage(root, "Logo");
    logo.SetSprite(DrawLogoPicture(256));
    logo.SetRaycastTarget(false);
    engine::RectTransform::Of(logo.gameObject()).Place({0.5f, 0.5f}, {0, -20}, {320, 320});
    logo.gameObject().AddComponent<ExampleAnimationLogo>();
    root.AddComponent<CheckActive>();
    root.AddComponent<DirectVictory>();
}

}  // namespace

// The accepted names, in the order they are listed to the user. A new scene has to be added both
// here and in RegisterDevToolsScenes: left out here, OpenDevToolsScene refuses it; left out there,
// its name is accepted but has no builder behind it. The list is built at the first call and the
// reference stays valid afterwards.
const std::vector<std::string>& DevToolsSceneNames() {
    static const std::vector<std::string> names{kInjectorTestScene,     kSignalsTestScene, kNodeTestScene,
                                                kPoolTestScene,         kServicesExampleScene,
                                                kLogoExampleScene};
    return names;
}

std::string DevToolsSceneList() {
    std::string list;
    // The separator goes before each name but the first, so the text starts "InjectorTest,
    // SignalsTest" and has no comma at the end.
    for (const std::string& name : DevToolsSceneNames()) list += (list.empty() ? "" : ", ") + name;
    return list;
}

// Only stores the builders; no scene is built here. It has to run before a scene chosen through
// OpenDevToolsScene is loaded, since that function checks names and not registrations.
void RegisterDevToolsScenes() {
    PoolInstanceBehaviour::RegisterTemplates();
    engine::SceneManager::RegisterScene(kInjectorTestScene, &BuildInjectorTest);
    engine::SceneManager::RegisterScene(kSignalsTestScene, &BuildSignalsTest);
    engine::SceneManager::RegisterScene(kNodeTestScene, &BuildNodeTest);
    engine::SceneManager::RegisterScene(kPoolTestScene, &BuildPoolTest);
    engine::SceneManager::RegisterScene(kServicesExampleScene, &BuildServicesExample);
    engine::SceneManager::RegisterScene(kLogoExampleScene, &BuildLogoExample);
}

// The match is exact, capitals included: "PoolTest" is accepted and "pooltest" is not. The build
// list is replaced only after a match, so a refused name leaves it untouched.
bool OpenDevToolsScene(const std::string& name) {
    for (const std::string& known : DevToolsSceneNames()) {
        if (known != name) continue;
        engine::SceneManager::SetBuildList({name});
        return true;
    }
    engine::Log::Error("No test scene is called '" + name + "'; the game starts as usual. Test scenes: " +
                       DevToolsSceneList());
    return false;
}

}  // namespace game
