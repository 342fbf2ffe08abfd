/*
 * Serves three leave confirmations with one component, built from a table that pairs a template
 * path with a body text and a yes handler. RegisterTemplates hands the builders to Resources, Open
 * makes a window from a path, and Awake looks up the services, opens the layer and hides the
 * banner. From there the player's answer decides: no closes this layer alone, while the battle and
 * wave answers restore normal speed, call MainController and close all layers. The game answer
 * just quits.
 */
#include "game/battle/UIWindowExit.h"

#include <array>

#include "engine/core/Engine.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/battle/MainController.h"
#include "game/battle/TimeController.h"
#include "game/battle/UIWindowPause.h"
#include "game/campaign/cards/CardsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/ui/UILayersController.h"
#include "game/ui/UIWindowKit.h"

namespace game {
namespace {

// One kind of confirmation. The yes member pointer is what makes the windows behave differently;
// the rest of the build is the same for each row.
struct ExitWindowRow {
    const char* path;
    const char* bodyTerm;
    void (UIWindowExit::*yes)();
};

constexpr std::array<ExitWindowRow, 3> kWindows{{
    {UIWindowExit::BATTLE_PATH, "EXIT/battle", &UIWindowExit::ButtonPressYesBattle},
    {UIWindowExit::WAVE_PATH, "EXIT/wave", &UIWindowExit::ButtonPressYesWave},
    {UIWindowExit::GAME_PATH, "EXIT/game", &UIWindowExit::ButtonPressYesGame},
}};

void BuildExit(engine::GameObject& root, const ExitWindowRow& row) {
    UIWindowKit::WindowCanvas(root, UIWindowKit::kDialogSortingOrder);
    engine::RectTransform& panel = UIWindowKit::Panel(root, {560, 300});
    auto* window = root.AddComponent<UIWindowExit>();
    window->showNative = true;
    UIWindowKit::Title(panel.gameObject(), "EXIT/title");
    UIWindowKit::Body(panel.gameObject(), "MiddleText", {36, 100}, {36, 76}, row.bodyTerm);
    engine::Button& yes = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonYes", "EXIT/yes", {0.5f, 0},
                                                      {-105, 28}, {190, 56});
    // Binds the row's handler to this window's component, so the wave row ends up calling
    // ButtonPressYesWave on the window just built.
    yes.onClick.AddListener(engine::Callback<>::Bind(window, row.yes));
    engine::Button& no = UIWindowKit::LabelledButton(panel.gameObject(), "ButtonNo", "EXIT/no", {0.5f, 0},
                                                     {105, 28}, {190, 56}, UIWindowKit::kButtonQuiet);
    no.onClick.AddListener(engine::Callback<>::Bind(window, &UIWindowExit::ButtonPressNo));
}

}  // namespace

void UIWindowExit::RegisterTemplates() {
    for (const ExitWindowRow& row : kWindows) {
        // The builder keeps a reference to the row and may run long after this loop. That holds
        // because kWindows has static storage; a row copied into a local would dangle.
        engine::Resources::RegisterTemplate(row.path, [&row](engine::GameObject& root) { BuildExit(root, row); });
    }
}

engine::Ref<UIWindowExit> UIWindowExit::Open(const std::string& path) {
    return InstantiateWindow<UIWindowExit>(path, "UIWindowExit");
}

void UIWindowExit::Awake() {
    ZandoltInjector& injector = ZandoltInjector::the();
    mainController = injector.InjectInstance<MainController>();
    sfxUiController = injector.InjectInstance<SfxUIController>();
    // The ads service is reached through its host. Without a host the reference stays empty and
    // the banner calls are skipped.
    if (auto host = injector.InjectInstance<ZandoltEngine>()) zandoltEngineAds = host->zandoltEngineAds;
    FindServices();
    OpenLayer(false);
    if (showNative) HideBanner();
}

void UIWindowExit::HideBanner() {
    if (zandoltEngineAds) zandoltEngineAds->HideBanner();
}

void UIWindowExit::Click(bool close) {
    if (sfxUiController) sfxUiController->PlaySound(close ? SfxUI::ClickClose : SfxUI::ClickDefault);
}

void UIWindowExit::ButtonPressNo() {
    // Back key and button both end here, so a window already closed must not click or bring the
    // banner back again.
    if (closed()) return;
    Click(true);
    // The banner returns only if this window hid it and the VIP key reads 0, which is also the
    // default for a key never saved.
    if (showNative && engine::PlayerPrefs::GetInt(PlayerPrefsController::vipUserKey, 0) == 0 && zandoltEngineAds)
        zandoltEngineAds->ShowBanner(ZandoltEngineFirebase::AnalyticsAdsPosition::Pause, AdsBannerPosition::Bottom);
    CloseOwnLayer(true);
}

void UIWindowExit::ButtonPressYesGame() {
    Click(false);
    engine::Application::Quit();
}

void UIWindowExit::ButtonPressYesBattle() {
    if (closed()) return;
    Click(false);
    HideBanner();
    // The pause window froze the game and its resume handler is not run on this path, so the speed
    // is put back here.
    if (timeController) timeController->SetNormalSpeed();
    if (uiLayersController) uiLayersController->CloseAllLayers(true);
    // Loading the map takes this scene, and this window with it, away.
    if (mainController) mainController->LoadMap();
    // A static call that uses no member of this window, so it can follow LoadMap.
    CardsController::ClearSelectedCards();
}

void UIWindowExit::ButtonPressYesWave() {
    if (closed()) return;
    Click(false);
    HideBanner();
    if (timeController) timeController->SetNormalSpeed();
    if (mainController) mainController->CancelWave();
    // The pause window registers itself in the injector when it opens, which is how it is found
    // here without a pointer being passed along.
    if (auto pause = ZandoltInjector::the().InjectInstance<UIWindowPause>()) engine::Destroy(&pause->gameObject());
    if (uiLayersController) uiLayersController->CloseAllLayers(true);
    CloseOwnLayer(true);
}

}  // namespace game
