/*
 * Connects the static event signals to the analytics service. Awake registers the component in the
 * service locator and hooks the report to mainSceneStart; the report reads the player state and
 * bank level when it runs, not when it is hooked. ResetStatics detaches the listeners of every
 * signal, which is needed because static signals outlive the component.
 */
#include "game/framework/ZandoltEventHandler.h"

#include <string>

#include "engine/text/Format.h"
#include "game/app/ServiceLinks.h"
#include "game/campaign/economy/BankController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"

namespace game {

void ZandoltEventHandler::Awake() {
    ZandoltInjector::the().SetObject<ZandoltEventHandler>(engine::Ref<ZandoltEventHandler>(this));
    // A single-use callback, since mainSceneStart is dispatched at every load of the scene and a
    // lasting one would report the game start each time.
    mainSceneStart.AddSingleCallback(
        engine::Callback<>::Bind(this, &ZandoltEventHandler::FirstMainSceneAnalitic));
}

void ZandoltEventHandler::FirstMainSceneAnalitic() {
    // Names and values are matched by position, so an added or moved field must change in both
    // lists.
    ServiceLinks::SendCustomAnalitic(
        "gameStarted", {"playerSoft", "playerHard", "currentWave", "conqueredCities", "bankLevel"},
        {engine::FormatFloat(PlayerPrefsController::playerMoney()),
         std::to_string(PlayerPrefsController::playerGems()),
         std::to_string(PlayerPrefsController::playerWave()),
         std::to_string(PlayerPrefsController::GetCitiesConqueredCount()),
         std::to_string(BankController::bankLevel())});
}

void ZandoltEventHandler::ResetStatics() {
    onEnemyKill.RemoveAllCallbacks();
    onElephantKill.RemoveAllCallbacks();
    onWaveWon.RemoveAllCallbacks();
    onColonyUpgrade.RemoveAllCallbacks();
    onUpgradeWall.RemoveAllCallbacks();
    onUpgradeWallArcher.RemoveAllCallbacks();
    onConquerCity.RemoveAllCallbacks();
    onMoneyGained.RemoveAllCallbacks();
    onMoneySpent.RemoveAllCallbacks();
    onCurrencyGained.RemoveAllCallbacks();
    onCurrencySpent.RemoveAllCallbacks();
    mainSceneStart.RemoveAllCallbacks();
}

}  // namespace game
