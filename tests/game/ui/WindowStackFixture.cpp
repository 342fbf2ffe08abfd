/*
 * Builds the small scene the window tests run in and gives them a way to reach what it holds.
 * SetUp loads a scene whose builder places the layer stack, the time controller and a base layer;
 * the accessors then ask the injector for a controller on every call, so no pointer is kept in the
 * fixture. CloudHost builds a separate object for tests that also need the cloud services, and
 * PressBack plays the back key through real engine frames.
 */
#include "WindowStackFixture.h"

#include "engine/input/Input.h"
#include "engine/text/Translations.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAdsConfiguration.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/services/ZandoltEngineGPGConfiguration.h"
#include "game/services/ZandoltEngineIAPConfiguration.h"
#include "game/services/ZandoltEngineShareConfiguration.h"
#include "game/ui/UIWindowTemplates.h"

namespace uitest {

void WindowStackTest::SetUp() {
    GameTest::SetUp();
    // Reset before the test and again in TearDown, so translation state carries over neither from
    // an earlier test nor to a later one.
    engine::Translations::Reset();
    game::RegisterUIWindowTemplates();
    // Comes last because LoadScene also steps one frame to apply the load: the test body starts
    // with the objects of BuildScene in place.
    LoadScene(SceneName, BuildScene);
}

void WindowStackTest::TearDown() {
    engine::Translations::Reset();
    GameTest::TearDown();
}

void WindowStackTest::BuildScene() {
    engine::GameObject* services = engine::GameObject::Create("Controllers");
    auto* stack = services->AddComponent<game::UILayersController>();
    services->AddComponent<game::TimeController>();
    // This object is what baseScreen() later reads as layer 0.
    stack->SetBaseLayer(engine::GameObject::Create("BaseScreen"));
}

game::UILayersController& WindowStackTest::layers() const {
    return *game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
}

game::TimeController& WindowStackTest::timeController() const {
    return *game::ZandoltInjector::the().InjectInstance<game::TimeController>();
}

engine::GameObject* WindowStackTest::baseScreen() const {
    return layers().layers()[0].instance.get();
}

engine::GameObject* WindowStackTest::Window(const std::string& name) {
    return engine::GameObject::Create(name);
}

game::ZandoltEngineGPG& WindowStackTest::CloudHost() {
    engine::GameObject* host = engine::GameObject::Create("ZandoltEngine");
    host->SetActive(false);  // wakes once its configuration carriers are set
    // Both carriers are children of the inactive host, so their components stay asleep with it
    // until the host is switched on.
    engine::GameObject* general =
        engine::GameObject::Create("ZandoltEngineConfigGeneral", &host->transform());
    general->AddComponent<game::ZandoltEngineConfiguration>();
    engine::GameObject* android =
        engine::GameObject::Create("ZandoltEngineConfigAndroid", &host->transform());
    android->AddComponent<game::ZandoltEngineGPGConfiguration>();
    android->AddComponent<game::ZandoltEngineAdsConfiguration>();
    android->AddComponent<game::ZandoltEngineIAPConfiguration>();
    android->AddComponent<game::ZandoltEngineShareConfiguration>();
    auto* gpg = host->AddComponent<game::ZandoltEngineGPG>();
    host->AddComponent<game::ZandoltEngineFirebase>();
    host->AddComponent<game::ZandoltTimeManager>();
    auto* zandoltEngine = host->AddComponent<game::ZandoltEngine>();
    zandoltEngine->zandoltEngineConfigGeneral = general;
    zandoltEngine->zandoltEngineConfigAndroid = android;
    host->SetActive(true);
    // Registered with its components, but its start-up (loading a first game scene) does not run:
    // these scenes have none to load.
    zandoltEngine->SetEnabled(false);
    return *gpg;
}

void WindowStackTest::PressBack() {
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    // Each key change gets a frame of its own; with both pushed before a single Step, down and up
    // would fall into the same frame.
    Step();
    engine::Input::PushKey(engine::KeyCode::Escape, false);
    Step();
}

}  // namespace uitest
