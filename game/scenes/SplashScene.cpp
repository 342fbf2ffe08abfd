/*
 * Builds the start-up scene: a loading screen, the long-lived object that carries the game's
 * services, the publisher's managers and the sound players. BuildSplashScene lays out the screen
 * first, because BuildEngineObject then passes its widgets to the service host and its
 * configuration and connects the start button. BuildEngineHost knows nothing of the screen, so a
 * host can also be made without one. RegisterSplashScene only records the builder with the scene
 * manager; the building happens when the scene loads.
 */
#include "game/scenes/SplashScene.h"

#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/app/GameInfo.h"
#include "game/publisher/About.h"
#if CASTRA_DEV_TOOLS
#include "game/devtools/DebugCommanderBehaviour.h"
#include "game/devtools/DebugEnableDisable.h"
#include "game/devtools/DebugZandoltSignal.h"
#endif
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/DialogManager.h"
#include "game/publisher/MaskManager.h"
#include "game/scenes/SceneCamera.h"
#include "game/scenes/ScenePlayers.h"
#include "game/ui/UILayersController.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineAdsConfiguration.h"
#include "game/services/ZandoltEngineConfiguration.h"
#include "game/services/ZandoltEngineCrashlytics.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/services/ZandoltEngineGPGConfiguration.h"
#include "game/services/ZandoltEngineGameCenter.h"
#include "game/services/ZandoltEngineGameCenterConfiguration.h"
#include "game/services/ZandoltEngineGeoLocation.h"
#include "game/services/ZandoltEngineIAP.h"
#include "game/services/ZandoltEngineIAPConfiguration.h"
#include "game/services/ZandoltEngineLocalNotifications.h"
#include "game/services/ZandoltEnginePrivacy.h"
#include "game/services/ZandoltEngineRemoteConfigRetriever.h"
#include "game/services/ZandoltEngineShareConfiguration.h"
#include "game/services/ZandoltEngineSocial.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "game/ui/TranslationTextUI.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UIWindowKit.h"

namespace game {

namespace {

// Serves both as the camera's clear colour and as the full-screen image, so the two can't be told
// apart at the edges.
const engine::Color kBackground{0.17f, 0.07f, 0.05f, 1.0f};
const engine::Color kBand{0.08f, 0.03f, 0.02f, 0.9f};
const engine::Color kGold{0.93f, 0.74f, 0.32f, 1.0f};
const engine::Color kBarFrame{0.05f, 0.02f, 0.01f, 1.0f};
const engine::Color kDark{0.15f, 0.06f, 0.03f, 1.0f};

// Plain pointers to objects that belong to the loading canvas. The struct owns nothing and serves
// to carry the widgets from the layout to the wiring; its pointers are good only while that canvas
// exists.
struct LoadingScreen {
    engine::GameObject* topBar;
    engine::GameObject* loadingBar;
    engine::Image* fill;
    engine::Text* percentage;
    engine::Button* startButton;
};

// Parts are created from back to front: the background before everything else, and within the bar
// the frame, then the fill, then the percentage. Reordering them would let a stretched image cover
// what should lie on top.
LoadingScreen BuildLoadingScreen() {
    engine::Canvas& canvas = CreateGameCanvas("CanvasLoading");
    engine::GameObject& root = canvas.gameObject();
    engine::Image& background = engine::UiFactory::CreateImage(root, "Background", kBackground);
    engine::RectTransform::Of(background.gameObject()).Stretch();
    background.SetRaycastTarget(false);

    // The game's name stands in the middle, where it stays once the loading ends and the top bar goes.
    engine::Text& name = engine::UiFactory::CreateText(root, "Title", engine::ToUpperInvariant(kGameName), 120, kGold);
    name.SetAlignment(engine::TextAnchor::MiddleCenter);
    name.SetBold(true);
    name.SetRaycastTarget(false);
    engine::RectTransform::Of(name.gameObject()).Place({0.5f, 0.5f}, {0, 90}, {800, 180});

    // The band along the top carries the legions' letters while the game loads.
    engine::Image& topBar = engine::UiFactory::CreateImage(root, "TopBar", kBand);
    engine::RectTransform& topRect = engine::RectTransform::Of(topBar.gameObject());
    // Anchored to the whole top edge, so a width delta of 0 means the full canvas width. With the
    // pivot at the top, the height of 72 hangs down from the edge.
    topRect.SetAnchors({0, 1}, {1, 1});
    topRect.SetPivot({0.5f, 1});
    topRect.SetAnchoredPosition({0, 0});
    topRect.SetSizeDelta({0, 72});
    topBar.SetRaycastTarget(false);
    engine::Text& emblem = engine::UiFactory::CreateText(topBar.gameObject(), "Emblem", "SPQR", 40, kGold);
    emblem.SetAlignment(engine::TextAnchor::MiddleCenter);
    emblem.SetBold(true);
    emblem.SetRaycastTarget(false);
    engine::RectTransform::Of(emblem.gameObject()).Stretch();

    engine::RectTransform& bar = engine::UiFactory::CreateRect(root, "LoadingBar");
    bar.Place({0.5f, 0.0f}, {0, 90}, {760, 36});
    engine::Image& frame = engine::UiFactory::CreateImage(bar.gameObject(), "Frame", kBarFrame);
    engine::RectTransform::Of(frame.gameObject()).Stretch();
    engine::Image& fill = engine::UiFactory::CreateImage(bar.gameObject(), "Fill", kGold);
    // The inset of 4 on each side keeps the frame visible as a border: a bar of 760 by 36 leaves
    // 752 by 28 for the fill.
    engine::RectTransform::Of(fill.gameObject()).Stretch({4, 4}, {4, 4});
    // The rectangle keeps its size and the fill amount decides how much of it is drawn from the
    // left: 0 shows nothing, 0.25 shows 188 of the 752 units.
    fill.SetType(engine::Image::Type::Filled);
    fill.SetFillMethod(engine::Image::FillMethod::Horizontal);
    fill.SetFillOrigin(engine::Image::Left);
    fill.SetFillAmount(0.0f);
    engine::Text& percentage = engine::UiFactory::CreateText(bar.gameObject(), "Percentage", "0%", 24);
    percentage.SetAlignment(engine::TextAnchor::MiddleCenter);
    percentage.SetBold(true);
    engine::RectTransform::Of(percentage.gameObject()).Stretch();
    // The casts give the braced list a single element type; three different pointer types would
    // not compile here. None of these graphics should take pointer hits.
    for (engine::Graphic* g : {static_cast<engine::Graphic*>(&frame), static_cast<engine::Graphic*>(&fill),
                               static_cast<engine::Graphic*>(&percentage)})
        g->SetRaycastTarget(false);

    engine::Button& start = engine::UiFactory::CreateButton(root, "StartButton");
    // Shares the bar's bottom-centre anchor and sits 80 units higher, so the two don't overlap
    // even when both are visible.
    engine::RectTransform::Of(start.gameObject()).Place({0.5f, 0.0f}, {0, 170}, {380, 88});
    // Styling is applied only where the factory's button has an image or a label; a missing one is
    // skipped and the button still works.
    if (auto* image = start.gameObject().GetComponent<engine::Image>()) image->SetColor(kGold);
    if (auto* label = start.gameObject().GetComponentInChildren<engine::Text>(true)) {
        label->SetFontSize(36);
        label->SetBold(true);
        label->SetColor(kDark);
        // The wording comes from this translation key, so no text is set here.
        label->gameObject().AddComponent<TranslationTextUI>()->textLabel = "LOADING/start_game";
    }
    // Hidden from the start. The service host receives this object as its startButton when the
    // scene is wired.
    start.gameObject().SetActive(false);
    return {&topBar.gameObject(), &bar.gameObject(), &fill, &percentage, &start};
}

}  // namespace

// Puts all services on one object, where they can find each other as sibling components. The
// loading screen's fields stay unset; BuildEngineObject fills them in for the splash scene. The
// returned reference belongs to the host object.
ZandoltEngine& BuildEngineHost() {
    engine::GameObject* host = engine::GameObject::Create("ZandoltEngine");
    auto* zandoltEngine = host->AddComponent<ZandoltEngine>();
    host->AddComponent<ZandoltEnginePrivacy>();
    host->AddComponent<ZandoltEngineFirebase>();
    host->AddComponent<ZandoltEngineAds>();
    host->AddComponent<ZandoltEngineIAP>();
    host->AddComponent<ZandoltEngineGPG>();
    host->AddComponent<ZandoltEngineGameCenter>();
    host->AddComponent<ZandoltEngineGeoLocation>();
    host->AddComponent<ZandoltEngineRemoteConfigRetriever>();
    host->AddComponent<ZandoltEngineSocial>();
    host->AddComponent<ZandoltEngineLocalNotifications>();
    host->AddComponent<ZandoltEngineCrashlytics>();
    host->AddComponent<ZandoltEngineTimeRetriever>();
    host->AddComponent<ZandoltTimeManager>();

    // The configuration carriers ride with the host, so they survive the scene change with it.
    engine::GameObject* general =
        engine::GameObject::Create("ZandoltEngineConfigGeneral", &host->transform());
    auto* config = general->AddComponent<ZandoltEngineConfiguration>();
    // A scene is named by string, so this must stay equal to the name that scene is registered
    // under.
    config->nameFirstGameScreen = "MainScene";
    // Carries the Game Center configuration too, so it isn't limited to the platform in its name.
    engine::GameObject* android =
        engine::GameObject::Create("ZandoltEngineConfigAndroid", &host->transform());
    android->AddComponent<ZandoltEngineGPGConfiguration>();
    android->AddComponent<ZandoltEngineAdsConfiguration>();
    android->AddComponent<ZandoltEngineIAPConfiguration>();
    android->AddComponent<ZandoltEngineShareConfiguration>();
    android->AddComponent<ZandoltEngineGameCenterConfiguration>();

    // The carriers are kept as objects, not as components, so a reader fetches the configuration
    // it wants with GetComponent, as BuildEngineObject does.
    zandoltEngine->zandoltEngineConfigGeneral = general;
    zandoltEngine->zandoltEngineConfigAndroid = android;
    return *zandoltEngine;
}

namespace {

void BuildEngineObject(const LoadingScreen& screen) {
    ZandoltEngine* zandoltEngine = &BuildEngineHost();
    // Used without a null check because BuildEngineHost has just put this component on the general
    // carrier. Moving it elsewhere would break the lines below.
    auto* config = zandoltEngine->zandoltEngineConfigGeneral->GetComponent<ZandoltEngineConfiguration>();
    // The widgets are split between two holders: the fill, the percentage and the bar go to the
    // configuration, the top bar and the start button to the engine component itself.
    config->imageLoadingSplashScreen = screen.fill;
    config->textLoadingSplashScreen = screen.percentage;
    config->objectLoadingBar = screen.loadingBar;
    zandoltEngine->topBar = screen.topBar;
    zandoltEngine->startButton = &screen.startButton->gameObject();
    screen.startButton->onClick.AddListener(
        engine::Callback<>::Bind(zandoltEngine, &ZandoltEngine::GameStartButtonClicked));
    // The sound player is looked up at the click, not here, because BuildSplashScene creates it
    // only after this wiring. If there is none, the click is silent.
    screen.startButton->onClick.AddListener(engine::Callback<>::Lambda([] {
        if (auto sfx = ZandoltInjector::the().InjectInstance<SfxUIController>())
            sfx->PlaySound(SfxUI::ClickDefault);
    }));
    // The publisher's about screen, with the operator and the agreements, from the start screen.
    if (engine::Transform* canvas = screen.startButton->transform().parent()) {
        // Placed in the bottom left corner of the loading canvas, which is reached as the start
        // button's parent.
        engine::Button& about = UIWindowKit::LabelledButton(canvas->gameObject(), "ButtonAbout", "ABOUT/title",
                                                            {0, 0}, {20, 20}, {160, 56}, UIWindowKit::kButtonQuiet);
        // The window is instantiated from its path on each click, so nothing of it exists until
        // the button is used.
        about.onClick.AddListener(engine::Callback<>::Lambda([] { engine::InstantiatePath(About::ABOUT_PATH); }));
    }
}

}  // namespace

// The screen must exist before the engine object is wired to it, and the layer stack is set up
// before the button that can open a window.
void BuildSplashScene() {
    CreateMainCamera(kBackground);

    const LoadingScreen screen = BuildLoadingScreen();
    // The start screen's windows (the about window) sit on a stack of their own, so the back key
    // closes the top one.
    if (engine::Transform* canvas = screen.startButton->transform().parent())
        engine::GameObject::Create("UILayersController")->AddComponent<UILayersController>()->SetBaseLayer(
            &canvas->gameObject());
    BuildEngineObject(screen);
    DialogManager::Create();
    MaskManager::Create();
    CallAdsMgr::Create();
    // The camp's track plays behind the loading screen and its start button clicks.
    AddScenePlayers(false);
#if CASTRA_DEV_TOOLS
    // The developer console, its opener and the signal inspector; all three outlive the scene, and
    // a console brought by a later scene destroys itself.
    if (engine::Ref<DebugCommanderBehaviour> console = DebugCommanderBehaviour::Create()) {
        // The opener is attached to the console's object, so it is made only when Create returned
        // a console. The signal inspector below doesn't depend on it.
        DebugEnableDisable::Create(console->gameObject());
    }
    DebugZandoltSignal::Create();
#endif
}

// The cloud template's builder adds nothing, so instantiating that path gives a bare object
// without visible content.
void RegisterSplashScene() {
    // Shown for the moment between the games service's connection and the components' start.
    engine::Resources::RegisterTemplate(ZandoltEngine::CLOUD_LOADING_OBJECT, [](engine::GameObject&) {});
    // The builder is stored under the shared name constant, so code that loads the scene can use
    // the same constant and not a repeated string.
    engine::SceneManager::RegisterScene(kSplashSceneName, &BuildSplashScene);
}

}  // namespace game
