/*
 * Each end handler books its result in the static player and config state, moves the advertising
 * counters, saves, and then leaves the battle. Home waves go back to the Upgrade screen in the
 * same scene and share FinishWave, TryShowInterstitial and SubmitScore. Map battles share
 * AddMapBattleAdCounters and FinishInvasion, then load the map scene through LoadMap. The order
 * inside a handler matters: events about the finished wave need the wave number before it is
 * raised, and the interstitial test needs the counters after they have moved. CancelWave enters
 * the same path by undoing in advance the counter steps that LoseWave will take.
 */
#include <algorithm>
#include <string>

#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/MainController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/economy/OfferController.h"
#include "game/campaign/map/MapController.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/BalanceMath.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/MusicController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineAds.h"
#include "game/services/ZandoltEngineFirebase.h"

// The ends of the main controller's battles: the reward and saving steps of a won or lost home wave,
// an abandoned wave, and the return to the campaign map after an invasion or a colony defence.
namespace game {

namespace {

using Config = ConfigPrefsController;
using Player = PlayerPrefsController;

constexpr const char* kMapSceneName = "MapScene";

// The two ad models count in opposite directions. This one adds up points until they reach
// adsWaveFlag, while the IOS model counts waves down to zero, so each place that touches an
// interstitial counter has to ask which model is active.
bool AndroidAds() {
    return Player::gameAdModel == AdModel::Android;
}

// Guards the indexing of the per-city arrays. A bad index is logged and the caller carries on
// without touching a city, so the player still gets back to the map.
bool ValidCity(int index) {
    if (index >= 0 && index < PlayerPrefsKeys::kCities) return true;
    engine::Log::Error("MainController: no city of number " + std::to_string(index));
    return false;
}

}  // namespace

// ---- Home-wave ends ----

void MainController::WinWave() {
    // Sent before the wave number is raised, because SendProgression reads the player's current
    // wave through WaveText. After the raise the event would name the next wave instead of the one
    // just won.
    SendProgression(ZandoltEngineFirebase::AnalyticProgression::COMPLETE);
    ZandoltEventHandler::onWaveWon.Dispatch();
    const int wave = Player::playerWave();
    TryToSendWaveAnalitic(wave);
    AddToIntKey("playerVictories", 1);
    // From here on playerWave() is the next wave to fight, while the local wave keeps the one just
    // won. After winning wave 10, the leaderboard and the earnSoft event get 11, and waveCompleted
    // gets 10.
    Player::playerWave(wave + 1);

    ChangeScreen(WorldScreen::Upgrade, true);
    if (waveController) waveController->FinishWave();
    SetWallLife();
    if (upgradesController) upgradesController->SetInitialStructure(true);
    Player::SaveFinishedWave();
    if (uiWaveController) uiWaveController->UpdateTopBar();

    if (tutorialController) {
        // A win moves the tutorial on only from steps 3, 6, 11 and 18. At another index the step
        // stays as it is, so replayed or later wins do not skip ahead.
        switch (tutorialController->GetActualIndex()) {
            case 3:
                tutorialController->ActivateStep(4);
                break;
            case 6:
                tutorialController->ActivateStep(7);
                break;
            case 11:
                tutorialController->ActivateStep(12);
                break;
            case 18:
                tutorialController->ActivateStep(19);
                break;
            default:
                break;
        }
    }
    if (uiController) uiController->UpdateSpeedButton();

    // The counters move before TryShowInterstitial below, so this win already counts towards the
    // advert. A win also clears the damage-video counters, which a loss raises by one, and the
    // extra damage ends with the wave either way.
    Config::adsVideoCounter += Config::adsVideoCounterWinWave;
    Config::adsVideoDamageCounter = 0;
    Config::adsVideoDamageCounterSeen = 0;
    UpgradesController::isExtraDamageActive = false;
    if (AndroidAds()) Config::adsInterstitialCounter += Config::adsInterstitialCounterWinWave;

    FinishWave();
    // Has to follow FinishWave, which lowers the IOS countdown. With 1 wave left, FinishWave makes
    // it 0 and the advert is due at this same wave end; in the other order it would come one wave
    // later.
    TryShowInterstitial();
    SubmitScore();

    const int newWave = Player::playerWave();
    // Wins count only once the new wave number has reached pandemoniumMinWaves. LoseWave sets the
    // same key back to 0, so it holds a run of wins without a loss between them.
    if (newWave >= Config::pandemoniumMinWaves) AddToIntKey(Config::pandemoniumCounterKey, 1);
    Config::pandemoniumActivated = false;

    // The window for hero 2 comes up after each win from the unlock wave on, for as long as that
    // hero's level is still 0.
    if (newWave >= Config::heroTutorialWaveUnlock && Player::heroeLvl[2] <= 0) {
        engine::GameObject* window = engine::InstantiatePath(NEW_CHARACTER_PATH);
        if (UIUnlockCharacter* popup = window ? window->GetComponent<UIUnlockCharacter>() : nullptr)
            popup->Initialize(ArmyType::Heroe, 2);
    }

    SendWaveEndAnalitic();
    if (achievementsController) achievementsController->CheckAchievementsWave();
    ServiceLinks::SendCustomAnalitic("waveCompleted", {"lastWave"}, {std::to_string(wave)});
}

// Leaves the player's wave number alone, so the events, the score and the save all carry the wave
// that was lost. Also runs for an abandoned wave, two seconds after CancelWave.
void MainController::LoseWave() {
    SendProgression(ZandoltEngineFirebase::AnalyticProgression::FAIL);
    ChangeScreen(WorldScreen::Upgrade, false);
    if (waveController) waveController->FinishWave();
    SetWallLife();
    if (upgradesController) upgradesController->SetInitialStructure(true);
    if (uiWaveController) uiWaveController->UpdateTopBar();
    if (uiController) uiController->UpdateSpeedButton();
    Config::adsVideoCounter += Config::adsVideoCounterLoseWave;
    Config::adsVideoDamageCounter += 1;
    UpgradesController::isExtraDamageActive = false;
    if (AndroidAds()) Config::adsInterstitialCounter += Config::adsInterstitialCounterLoseWave;
    FinishWave();
    TryShowInterstitial();
    SubmitScore();
    // A loss breaks the run of wins that WinWave counts, and clears the repeat key with it.
    engine::PlayerPrefs::SetInt(Config::pandemoniumCounterKey, 0);
    engine::PlayerPrefs::SetInt(Config::pandemoniumRepeatedKey, 0);
    Config::pandemoniumActivated = false;
    Player::SaveFinishedWave();
    SendWaveEndAnalitic();
    if (achievementsController) achievementsController->CheckAchievementsWave();
    ServiceLinks::SendCustomAnalitic("waveFailed", {"currentWave"}, {WaveText()});
}

// The tail shared by won and lost home waves. The countdowns stop at 0, where the IOS advert stays
// due and the rate reminder is no longer touched. The chosen cards are dropped here, so they serve
// for one battle only.
void MainController::FinishWave() {
    if (Player::gameAdModel == AdModel::IOS) {
        Player::iOSModelShowInterstitial(std::max(Player::iOSModelShowInterstitial() - 1, 0));
        PostDebugInfo("WAVES UNTIL INTERSTITIAL: " + std::to_string(Player::iOSModelShowInterstitial()));
    } else if (AndroidAds()) {
        PostDebugInfo("WAVES INTERSTITIAL: " + std::to_string(Config::adsInterstitialCounter) + "/" +
                      std::to_string(Config::adsWaveFlag));
    }
    if (Player::rateReminder() > 0) {
        Player::rateReminder(std::max(Player::rateReminder() - 1, 0));
        PostDebugInfo("WAVES UNTIL RATE: " + std::to_string(Player::rateReminder()));
    }
    if (offerController) {
        offerController->UpdateOfferCounter();
        offerController->UnhidePopup();
    }
    if (auto sign = ZandoltInjector::the().InjectInstance<TavernUIIcon>(); sign && sign->isInitialized)
        sign->UpdateTavernIcon();
    Player::CheckpointSave();
    if (zandoltEngine) zandoltEngine->AutoSave();
    if (musicController) musicController->ChangeTrack(MusicController::UPGRADE_INDEX);
    CardsController::ClearSelectedCards();
}

// Decides whether an advert is due; TryShowInterstial does the showing. Nothing is due before
// tutorial step 27 is done, below wave adsWaveStart, or away from a home screen. After that,
// Android needs a counter of at least adsWaveFlag and IOS a countdown at 0.
void MainController::TryShowInterstitial() {
    if (!Player::tutorialSteps[27] || Player::playerWave() < Config::adsWaveStart ||
        !IsHomeScreen(worldScreen))
        return;
    if (AndroidAds()) {
        if (Config::adsInterstitialCounter >= Config::adsWaveFlag) TryShowInterstial();
    } else if (Player::gameAdModel == AdModel::IOS && Player::iOSModelShowInterstitial() <= 0) {
        PostDebugInfo("SHOULD SHOW INTERSTITIAL");
        TryShowInterstial();
    }
}

void MainController::TryShowInterstial() {
    PostDebugInfo("SHOULD SHOW INTERSTITIAL");
    // Any value other than 0 under the VIP key stops the advert; a missing key reads as 0.
    if (engine::PlayerPrefs::GetInt(Player::vipUserKey, 0) != 0) {
        PostDebugInfo("NO INTERSTITIAL - USER IS VIP");
        return;
    }
    if (auto ads = ZandoltInjector::the().InjectInstance<ZandoltEngineAds>())
        ads->ShowInterstitial(ZandoltEngineAds::AnalyticsAdsPosition::In_Game);
}

void MainController::SubmitScore() {
    if (zandoltEngine) zandoltEngine->SubmitToLeaderboard(Player::playerWave(), 0);
}

void MainController::SendWaveEndAnalitic() {
    ServiceLinks::SendCustomAnalitic("earnSoft", {"softEarnSource", "currentWave", "amountRangeSoft"},
                                     {"Waves", WaveText(), ServiceLinks::GetRangeSoft(waveAccumulatedMoney)});
}

// Takes the wave as an argument because WinWave passes the one just won. Waves 50 and 100 send a
// named event on top of the milestone call.
void MainController::TryToSendWaveAnalitic(int wave) {
    auto analytics = ZandoltInjector::the().InjectInstance<ZandoltEngineFirebase>();
    if (!analytics) return;
    analytics->SendWaveMilestone(wave);
    if (wave == 50) analytics->SendNamedAnalitic(ZandoltEngineFirebase::promo04);
    if (wave == 100) analytics->SendNamedAnalitic(ZandoltEngineFirebase::promo05);
}

void MainController::SendProgression(ZandoltEngineFirebase::AnalyticProgression progression) const {
    if (zandoltEngineFirebase)
        zandoltEngineFirebase->SendAnalyticProgression(progression, "Waves", WaveText());
}

void MainController::PostDebugInfo(const std::string& text) const {
    if (zandoltEngine) zandoltEngine->PostDebugInfo(text);
}

void MainController::CancelWave() {
    // A pause opened in the frame the end test decided: the battle already has its result, and a
    // second one beside it would book a loss next to a win.
    if (!expectingFinishGame) {
        engine::Log::Warning("MainController: the wave is already decided; nothing to abandon");
        return;
    }
    // Clearing the flag covers the two seconds until LoseWave runs: a second call in that gap
    // stops at the test above, so the loss is not booked twice.
    expectingFinishGame = false;
    if (uiController) uiController->pauseEnabled(false);
    // The inverse of the counter steps LoseWave and FinishWave take next.
    Config::adsVideoCounter -= Config::adsVideoCounterLoseWave;
    Config::adsVideoDamageCounter -= 1;
    // FinishWave takes this step back: a reminder of 3 goes to 4 and returns to 3, and one of 0
    // goes to 1 and returns to 0.
    Player::rateReminder(Player::rateReminder() + 1);
    AddToIntKey(Player::offerWaveCountKey, 1);
    if (Player::gameAdModel == AdModel::IOS) {
        Player::iOSModelShowInterstitial(Player::iOSModelShowInterstitial() + 1);
    } else if (AndroidAds()) {
        Config::adsInterstitialCounter -= Config::adsInterstitialCounterLoseWave;
    }
    if (uiController) uiController->LoseWave();
    // The lost-wave display started above gets two seconds before LoseWave changes the screen.
    Invoke("LoseWave", 2.0f, [this] { LoseWave(); });
}

// ---- Map-battle ends ----

void MainController::AddMapBattleAdCounters(int videoCounter, int interstitialCounter) {
    Config::adsVideoCounter += videoCounter;
    if (AndroidAds()) Config::adsInterstitialCounter += interstitialCounter;
    if (offerController) offerController->UpdateOfferCounter();
    if (zandoltEngine) zandoltEngine->AutoSave();
}

void MainController::WinInvasion() {
    const int city = EnemyPrefsController::LevelIndex;
    MapController::ComingFromInvasionVictory = true;
    AddToIntKey("playerVictoriesMap", 1);
    ZandoltEventHandler::onConquerCity.Dispatch();
    // With an invalid index the victory is still counted and the map still opens, but no city is
    // marked as conquered.
    if (ValidCity(city)) Player::CitiesConquered[static_cast<std::size_t>(city)] = true;
    Player::SaveCitiesConquered();
    AddMapBattleAdCounters(Config::adsVideoCounterWinInvasion, Config::adsInterstitialCounterWinInvasion);
    FinishInvasion();
    LoadMap();
    // Runs after LoadMap has asked for the new scene, so it uses only the local city number and
    // static calls, nothing held by this scene's objects.
    ServiceLinks::SendCustomAnalitic("conquerCompleted", {"colonyNumber", "currentWave"},
                                     {std::to_string(city), WaveText()});
}

void MainController::LoseInvasion() {
    AddMapBattleAdCounters(Config::adsVideoCounterLoseInvasion, Config::adsInterstitialCounterLoseInvasion);
    FinishInvasion();
    LoadMap();
    ServiceLinks::SendCustomAnalitic("conquerFailed", {"colonyNumber", "currentWave"},
                                     {std::to_string(EnemyPrefsController::LevelIndex), WaveText()});
}

void MainController::WinWaveDefend() {
    const int city = EnemyPrefsController::LevelIndex;
    MapController::ComingFromDefenceVictory = true;
    int gems = 0;
    if (ValidCity(city)) {
        int& stars = Player::CitiesStars[static_cast<std::size_t>(city)];
        // The sum is made in 64 bits and then clamped, so a star count at the int limit cannot
        // overflow. The new count picks the reward: going from 1 star to 2 pays entry 1 of
        // colonyCrystalsReward. Counts beyond the table pay nothing, though the star is still
        // added.
        stars = ClampToInt(static_cast<std::int64_t>(stars) + 1);
        if (stars >= 1 && stars <= static_cast<int>(Config::colonyCrystalsReward.size()))
            gems = Config::colonyCrystalsReward[static_cast<std::size_t>(stars - 1)];
    }
    // The star's gems are paid here and saved in the star's own checkpoint: paid by the map instead,
    // they would be lost whenever the game ends between this save and the map's start. The map only
    // plays their flights.
    if (gems > 0) Player::playerGems(ClampToInt(static_cast<std::int64_t>(Player::playerGems()) + gems));
    Player::SaveCitiesConquered();
    if (gems > 0)
        ServiceLinks::SendCustomAnalitic(AnaliticConstants::earnHard,
                                         {AnaliticConstants::hardEarnSource, AnaliticConstants::currentWave,
                                          AnaliticConstants::amountRangeHard},
                                         {AnaliticConstants::hardEarnSourceColonyDefence, WaveText(),
                                          ServiceLinks::GetRangeHard(static_cast<float>(gems))});
    AddMapBattleAdCounters(Config::adsVideoCounterWinDefence, Config::adsInterstitialCounterWinDefence);
    FinishDefend();
    LoadMap();
    ServiceLinks::SendCustomAnalitic(
        "defenseCompleted", {"difficulty", "colonyNumber", "currentWave"},
        {std::to_string(EnemyPrefsController::CityDifficultyIndex), std::to_string(city), WaveText()});
}

void MainController::LoseWaveDefend() {
    AddMapBattleAdCounters(Config::adsVideoCounterLoseDefence, Config::adsInterstitialCounterLoseDefence);
    FinishDefend();
    LoadMap();
    ServiceLinks::SendCustomAnalitic("defenseFail", {"difficulty", "colonyNumber", "currentWave"},
                                     {std::to_string(EnemyPrefsController::CityDifficultyIndex),
                                      std::to_string(EnemyPrefsController::LevelIndex), WaveText()});
}

void MainController::FinishInvasion() {
    if (AndroidAds()) {
        PostDebugInfo("WAVES INTERSTITIAL: " + std::to_string(Config::adsInterstitialCounter) + "/" +
                      std::to_string(Config::adsWaveFlag));
    }
    CardsController::ClearSelectedCards();
}

void MainController::FinishDefend() {
    FinishInvasion();
}

// The open offer is removed and the state saved before the scene change is requested.
void MainController::LoadMap() {
    DestroyOffer();
    if (musicController) musicController->ChangeTrack(MusicController::MAP_INDEX);
    if (zandoltEngine) zandoltEngine->AutoSave();
    engine::SceneManager::LoadScene(kMapSceneName);
}

}  // namespace game
