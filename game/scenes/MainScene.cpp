#include "game/scenes/MainScene.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Canvas.h"
#include "game/battle/MainController.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/TimeController.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UIWindowExit.h"
#include "game/battle/UIWindowPause.h"
#include "game/battle/UIWindowTutorial.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/battle/WaveRoman.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/BankVideo.h"
#include "game/campaign/economy/DamageForVideo.h"
#include "game/campaign/economy/MoneyForRate.h"
#include "game/campaign/economy/MoneyForVideo.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/economy/UIBankMenu.h"
#include "game/campaign/map/AnimationVictoryMap.h"
#include "game/campaign/map/UIIncomeColonies.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/economy/UIOfferMenuController.h"
#include "game/campaign/economy/UIShowOfferController.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIController.h"
#include "game/campaign/upgrades/UIBallistaMenu.h"
#include "game/campaign/upgrades/UICatapultMenu.h"
#include "game/campaign/upgrades/UIGeneralTechnology.h"
#include "game/campaign/upgrades/UIHeroesMenu.h"
#include "game/campaign/upgrades/UIWindowResetXP.h"
#include "game/challenge/achievements/AchievementsController.h"
#if CASTRA_DEV_TOOLS
#include "game/devtools/DevOfferKeys.h"
#include "game/devtools/test.h"
#endif
#include "game/framework/ZandoltEventHandler.h"
#include "game/publisher/NewComerGiftPanel.h"
#include "game/scenes/MainSceneLayout.h"
#include "game/ui/AnimationLevelUp.h"
#include "game/scenes/ScenePlayers.h"
#include "game/services/GameSounds.h"
#include "game/ui/GameCanvas.h"
#include "game/ui/UILayersController.h"

namespace game {

namespace {

// The root object "MainController" with the scene's controllers. It is built inactive so that the
// editor's fields are set before any of them wakes; the main controller comes last and finds the
// others on its object.
void BuildMainSceneRoot(const MainScenePlaces& places) {
    // The invasion army's holder outlives the scenes; the map's attack window hands it the army.
    WaveRoman::EnsureHolder();
    engine::GameObject::Create("ZandoltEventHandler")->AddComponent<ZandoltEventHandler>();
    // The tavern's cycle is found by the camp when it places the tavern.
    engine::GameObject::Create("TavernController")->AddComponent<TavernController>();
    engine::GameObject* light = engine::GameObject::Create("Directional Light");
    engine::Light* sceneLight = light->AddComponent<engine::Light>();
    engine::Canvas& canvas = CreateGameCanvas("CanvasMain");
    // The battle's windows stand on this stack, over the camp's canvas; each world screen then puts
    // its own canvas at the stack's base.
    engine::GameObject::Create("UILayersController")->AddComponent<UILayersController>()->SetBaseLayer(
        &canvas.gameObject());

    engine::GameObject* root = engine::GameObject::Create("MainController");
    root->SetActive(false);
    root->AddComponent<TimeController>();
    root->AddComponent<CardsController>();
    root->AddComponent<OfferController>();
    root->AddComponent<AchievementsController>();
    root->AddComponent<BankController>();
    auto* tutorial = root->AddComponent<TutorialController>();
    auto* upgrades = root->AddComponent<UpgradesController>();
    root->AddComponent<engine::AudioSource>()->playOnAwake = false;
    upgrades->sfxPowerWarCry = GameSounds::Clip(GameSounds::WAR_CRY);
    upgrades->attackTransform = places.attackTransform;
    upgrades->attackInvasionTransform = places.attackInvasionTransform;
    upgrades->defenceTransform = places.defenceTransform;
    upgrades->heroesTransform = places.heroesTransform;
    upgrades->wallTransform = places.wallTransform;
    upgrades->wallArchersLeftParentTransform = places.wallArchersLeftParentTransform;
    upgrades->wallArchersRightParentTransform = places.wallArchersRightParentTransform;
    upgrades->wallArchersTransform = places.wallArchersTransform;
    upgrades->towersTransform = places.towersTransform;
    upgrades->towersAttackTransform = places.towersAttackTransform;
    upgrades->catapultsTransform = places.catapultsTransform;
    upgrades->bankTransform = places.bankTransform;
    upgrades->tavernTransform = places.tavernTransform;
    upgrades->generalTransform = places.generalTransform;
    upgrades->generalTransformDefend = places.generalTransformDefend;
    upgrades->generalAttackTransform = places.generalAttackTransform;
    upgrades->pitchTransform = places.pitchTransform;
    upgrades->preSpawnTransform = places.preSpawnTransform;
    root->AddComponent<Touch_Battle>();
    auto* ui = root->AddComponent<UIController>();
    root->AddComponent<WaveController>();
    auto* waveBar = root->AddComponent<UIWaveController>();
    auto* main = root->AddComponent<MainController>();
    main->sceneLight = engine::Ref<engine::Light>(sceneLight);
    ui->BuildHud(canvas.gameObject());
    waveBar->BuildBar(canvas.gameObject());
    tutorial->BindCamp(*ui, UICampPanel::Build(canvas.gameObject(), *ui));
    if (engine::GameObject* battle = ui->canvasDefence.get()) CanvasStats::AddTo(*battle);
    // The camp's ticker and the away battles' one; each keeps itself only on its own screens.
    UIIncomeColonies::Build(canvas.gameObject(), false, true);
    UIIncomeColonies::Build(canvas.gameObject(), false, false);
    root->SetActive(true);
}

}  // namespace

void RegisterMainScene() {
    UIWaveController::RegisterTemplates();
    UIWindowPause::RegisterTemplates();
    UIWindowExit::RegisterTemplates();
    MessageWin::RegisterTemplates();
    MessageLose::RegisterTemplates();
    BankVideo::RegisterTemplates();
    UIWindowTutorial::RegisterTemplates();
    MoneyForVideo::RegisterTemplates();
    MoneyForRate::RegisterTemplates();
    DamageForVideo::RegisterTemplates();
    UIBankMenu::RegisterTemplates();
    AnimationLevelUp::RegisterTemplates();
    VictoriesUI::RegisterTemplates();
    AnimationVictoryMap::RegisterTemplates();
    // The camp's technology, ammunition and offer windows.
    UIGeneralTechnology::RegisterTemplates();
    UIWindowResetXP::RegisterTemplates();
    UIBallistaMenu::RegisterTemplates();
    UICatapultMenu::RegisterTemplates();
    UIShowOfferController::RegisterTemplates();
    UIOfferMenuController::RegisterTemplates();
    TavernUIController::RegisterTemplates();
    UIUnitsUpgrade::RegisterTemplates();
    engine::SceneManager::RegisterScene("MainScene", [] {
        const MainScenePlaces places = MainSceneLayout::Build();
        MainSceneLayout::UseCameraFor(MainController::worldScreen);
        // The music and sound players come first: the main controller finds them when it wakes.
        AddScenePlayers(true);
        // The battle's sounds are made as the scene loads, not in the frame that first plays each.
        GameSounds::MakeEffects();
        BuildMainSceneRoot(places);
#if CASTRA_DEV_TOOLS
        test::Create();
        DevOfferKeys::Create();
#endif
    });
}

}  // namespace game
