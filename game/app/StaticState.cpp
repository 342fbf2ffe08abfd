/*
 * Puts the game's global state back to where it stands at process start, in one call. Each listed
 * class does its own reset; the function here runs them in turn and then connects the services
 * again. The wiring comes last because it is itself part of the start state.
 */
#include "game/app/StaticState.h"

#include "game/app/ServiceLinks.h"
#include "game/app/ServiceWiring.h"
#include "game/app/StoreNotice.h"
#include "game/art/PixelCanvas.h"
#include "game/battle/KillReward.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/publisher/About.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWindowTutorial.h"
#include "game/battle/UnitFigures.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/UIStoreHeroes.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/map/Touch_Map.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIController.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#if CASTRA_DEV_TOOLS
#include "game/devtools/DebugCommanderBehaviour.h"
#include "game/devtools/DebugZandoltSignal.h"
#endif
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/CallAdsMgr.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/DesktopVyrPluginControls.h"
#include "game/publisher/DialogManager.h"
#include "game/publisher/MaskManager.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineGPG.h"
#include "game/services/ZandoltEngineIAP.h"
#include "game/ui/UIAdapter.h"
#include "game/ui/UISelectLanguage.h"

namespace game {

// A class that gains static state needs its reset added here, otherwise what one test leaves in it
// carries over into the next.
void ResetAllStatics() {
    // Keep the list sorted.
    About::ResetStatics();
    AnaliticConstants::ResetStatics();
    // The painters keep their pictures in this cache by key, so after the reset a key is painted
    // again on its next request.
    art::ArtCache::ResetStatics();
    BalancePrefsController::ResetStatics();
    BankController::ResetStatics();
    CallAdsMgr::ResetStatics();
    CardsController::ResetStatics();
    UIStoreHeroes::ResetStatics();
    ConfigPrefsController::ResetRuntimeState();
    DesktopVyrPlugin::ResetStatics();
#if CASTRA_DEV_TOOLS
    // The header of DebugZandoltSignal is included only under CASTRA_DEV_TOOLS, so this call needs
    // the same guard or a build without the tools fails to compile.
    DebugZandoltSignal::ResetStatics();
    DesktopVyrPluginControls::ResetStatics();
#endif
    DialogManager::ResetStatics();
    EnemyPrefsController::ResetStatics();
    KillReward::ResetStatics();
    MainController::ResetStatics();
    MapController::ResetStatics();
    MaskManager::ResetStatics();
    OfferController::ResetStatics();
    PlayerPrefsController::ResetStatics();
    PlayerPrefsManager::ResetStatics();
    ServiceLinks::ResetStatics();
    // Takes the notice off the scene manager and the store, and it stays off until
    // StoreNotice::Install is called again. A look already scheduled with the engine may still
    // run, but it returns at once while nothing is pending.
    StoreNotice::ResetStatics();
    TavernController::ResetStatics();
    TavernUIController::ResetStatics();
    Touch_Map::ResetStatics();
    UIAdapter::ResetStatics();
    UIController::ResetStatics();
    UISelectLanguage::ResetStatics();
    UIWindowAttack::ResetStatics();
    UIWindowTutorial::ResetStatics();
    UnitFigures::ResetStatics();
    UpgradesController::ResetStatics();
    VictoriesUI::ResetStatics();
    VyrelCallSDK::ResetStatics();
    WaveController::ResetStatics();
    ZandoltEngine::ResetStatics();
    ZandoltEngineFirebase::ResetStatics();
    ZandoltEngineGPG::ResetStatics();
    ZandoltEngineIAP::ResetStatics();
    ZandoltEventHandler::ResetStatics();
    ZandoltInjector::ResetStatics();
    // Has to stay behind the resets: one that ran later could clear a connection just made.
    WireServices();
}

}  // namespace game
