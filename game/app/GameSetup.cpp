#include "game/app/GameSetup.h"

#include "engine/platform/Device.h"
#include "engine/scene/SceneManager.h"
#include "game/app/StoreNotice.h"
#include "game/app/ServiceWiring.h"
#include "game/app/Version.h"
#include "game/battle/BattleTemplates.h"
#include "game/battle/CohortTemplates.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/campaign/cards/CardMiniUI.h"
#include "game/campaign/cards/CardTemplates.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/campaign/economy/RewardAnimation.h"
#include "game/campaign/economy/UIStoreIAPs.h"
#include "game/campaign/upgrades/UIHeroesMenu.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/data/ConfigHeroesData.h"
#if CASTRA_DEV_TOOLS
#include "game/devtools/DevToolsScenes.h"
#endif
#include "game/publisher/About.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/NewComerGiftPanel.h"
#include "game/scenes/DailyMissionScene.h"
#include "game/scenes/InitScene.h"
#include "game/scenes/LogoScene.h"
#include "game/scenes/MainScene.h"
#include "game/scenes/MapScene.h"
#include "game/scenes/ScenePlayers.h"
#include "game/scenes/SplashScene.h"
#include "game/services/PrivacyUI.h"
#include "game/services/UIGPGError.h"
#include "game/ui/UIWindowTemplates.h"

namespace game {

void RegisterGame() {
    // The version the player state compares with the stored one, and the crash reports carry.
    engine::Device::SetApplicationVersion(kGameVersion);
    WireServices();
    StoreNotice::Install();
    RegisterHeroData();
    // The unit templates read the hero list.
    RegisterCohortTemplates();
    RegisterAudioResources();
    // The window resources, and the game's font "Jellee-Roman" drawn with the engine's Latin font
    // (Chinese falls back to its CJK font).
    RegisterUIWindowTemplates();
    RegisterBattleLookTemplates();
    PrivacyUI::RegisterTemplates();
    UIGPGError::RegisterTemplates();
    AnimationCrystalIAP::RegisterTemplates();
    NewComerGiftPanel::RegisterTemplates();
    About::RegisterTemplates();
    RegisterCardTemplates();
    UIHeroesMenu::RegisterTemplates();
    UIUnlockCharacter::RegisterTemplates();
    CardMiniUI::RegisterTemplates();
    RewardAnimation::RegisterTemplates();
    UIStoreIAPs::RegisterTemplates();
    DesktopVyrPlugin::Register();
    RegisterInitScene();
    RegisterLogoScene();
    RegisterSplashScene();
    RegisterMainScene();
    RegisterMapScene();
    UIWindowAttack::RegisterTemplates();
    RegisterDailyMissionScene();
#if CASTRA_DEV_TOOLS
    RegisterDevToolsScenes();
#endif
    // The publisher's start-up loads build index 1, the logo scene, which leads to "SplashScene".
    engine::SceneManager::SetBuildList(
        {kInitSceneName, kLogoSceneName, kSplashSceneName, "MainScene", "MapScene", "DailyMissionScene"});
}

}  // namespace game
