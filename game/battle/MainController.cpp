/*
 * Runs the battle scene from loading to the decision of each battle. Awake gathers the other
 * controllers, loads the player's state and builds the scenery and the gate's life; Start shows
 * the current screen and settles what was left pending. StartWave moves a waiting screen to its
 * started counterpart and raises expectingFinishGame, after which Update charges the powers and
 * lets EndTest look for a result. Decide lowers that flag and schedules the display step and the
 * matching win or lose handler. The static worldScreen steers nearly every branch, and
 * gateLifeActual is what decides a fallen gate.
 */
#include "game/battle/MainController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/app/ServiceLinks.h"
#include "game/battle/CatapultController.h"
#include "game/battle/TimeController.h"
#include "game/battle/TutorialController.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWaveController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveController.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/economy/BankController.h"
#include "game/campaign/economy/MoneyForRate.h"
#include "game/campaign/economy/MoneyForVideo.h"
#include "game/campaign/economy/OfferController.h"
#include "game/challenge/achievements/AchievementsController.h"
#include "game/data/BalanceMath.h"
#include "game/data/BalancePrefsController.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/VyrelCallSDK.h"
#include "game/services/MusicController.h"
#include "game/services/SfxUIController.h"
#include "game/services/ZandoltEngine.h"
#include "game/services/ZandoltEngineFirebase.h"
#include "game/services/ZandoltEngineIAP.h"
#include "game/ui/ChangelogData.h"
#include "game/ui/UISelectLanguage.h"
#include "game/ui/UIWhatsNewWindow.h"

namespace game {

namespace {

using Config = ConfigPrefsController;
using Player = PlayerPrefsController;

constexpr const char* kMainSceneName = "MainScene";
constexpr const char* kLastTutorialStepKey = "tutorialStep_27";
// ShowOfferVideo reads the same entry through its own literal, so the two spellings must stay
// equal.
constexpr const char* kFinishTutorialKey = "FinishTutoria";
// Shorter than the delays EndTest passes to Decide (2.5 to 6), so the display step comes before
// the result handler.
constexpr float kDisplayStepDelay = 0.5f;

// The scenario numbers do not follow the order of the terrains, so a new terrain needs its own
// case. A value outside the cases gives null, which LoadScenery reports.
const char* TerrainScenario(CityTerrain terrain) {
    switch (terrain) {
        case CityTerrain::Beach:
            return "Scenarios/Scenario_4";
        case CityTerrain::GreenRiver:
            return "Scenarios/Scenario_6";
        case CityTerrain::PlainsGreen:
            return "Scenarios/Scenario_7";
        case CityTerrain::MountainSnow:
            return "Scenarios/Scenario_2";
        case CityTerrain::Mountain:
            return "Scenarios/Scenario_5";
        case CityTerrain::Rocky:
            return "Scenarios/Scenario_3";
        case CityTerrain::Cascade:
            return "Scenarios/Scenario_8";
    }
    return nullptr;
}

engine::Ref<VyrelCallSDK> Sdk() {
    return VyrelCallSDK::Instance();
}

}  // namespace

// Being static, it outlives the controller: the value in place when the scene loads is the one
// Awake and Start act on.
WorldScreen MainController::worldScreen = WorldScreen::Upgrade;

bool MainController::pauseOnBlurScreen() {
    return IsBattleRunning(worldScreen);
}

std::string MainController::WaveText() {
    return std::to_string(Player::playerWave());
}

// The sum is made in 64 bits and then clamped, so a counter near the int limit stays at the limit
// instead of overflowing. A key not yet saved counts as 0.
void MainController::AddToIntKey(const std::string& key, int amount) {
    const std::int64_t value = static_cast<std::int64_t>(engine::PlayerPrefs::GetInt(key, 0)) + amount;
    engine::PlayerPrefs::SetInt(key, ClampToInt(value));
}

void MainController::ResetStatics() {
    worldScreen = WorldScreen::Upgrade;
    expectingFinishGame = false;
}

// ---- Creation and start ----

void MainController::Awake() {
    engine::Application::SetTargetFrameRate(30);
    engine::Application::SetScreenNeverSleeps(true);

    // These controllers sit on the same object as this one. One that is absent leaves an empty
    // reference, which is why each use below tests it first.
    upgradesController = engine::Ref<UpgradesController>(GetComponent<UpgradesController>());
    uiController = engine::Ref<UIController>(GetComponent<UIController>());
    uiWaveController = engine::Ref<UIWaveController>(GetComponent<UIWaveController>());
    tutorialController = engine::Ref<TutorialController>(GetComponent<TutorialController>());
    waveController = engine::Ref<WaveController>(GetComponent<WaveController>());
    bankController = engine::Ref<BankController>(GetComponent<BankController>());
    ZandoltInjector& injector = ZandoltInjector::the();
    // The achievements are evaluated from the saved state alone; the scene's own copy serves when
    // none is registered.
    achievementsController = injector.InjectInstance<AchievementsController>();
    if (!achievementsController)
        achievementsController = engine::Ref<AchievementsController>(GetComponent<AchievementsController>());
    offerController = injector.InjectInstance<OfferController>();
    cardsController = injector.InjectInstance<CardsController>();
    timeController = injector.InjectInstance<TimeController>();
    zandoltEngine = injector.InjectInstance<ZandoltEngine>();
    zandoltEngineFirebase = injector.InjectInstance<ZandoltEngineFirebase>();
    musicController = injector.InjectInstance<MusicController>();
    sfxUIController = injector.InjectInstance<SfxUIController>();

    // The player's state comes before the structures and the gate's life, since SetWallLife
    // computes from the wall level and the technologies loaded here.
    ResetOrLoadPlayerState();
    ShowWhatsNew();

    if (bankController) bankController->Initialize();
    if (upgradesController) upgradesController->SetInitialStructure(true);
    if (uiController) uiController->SetInitialStructure();

    // War cry, boulders, arrows: UpdatePowersAndSpawn lists its rates in the same order and uses
    // these values as the caps, so the indices must match.
    timeReloadPower = {Config::generalPowerWarCryCooldown, Config::generalPowerBouldersCooldown,
                       Config::generalPowerArrowsCooldown};
    LoadScenery();
    SetWallLife();
    if (sfxUIController) sfxUIController->CheckScenarioSfx();
    // Registered as the last step, so whoever gets this controller from the injector finds its
    // scenery and gate life already set.
    injector.SetObject<MainController>(engine::Ref<MainController>(this));
}

void MainController::ResetOrLoadPlayerState() {
    const bool inMainScene = engine::SceneManager::GetActiveScene().name == kMainSceneName;
    const bool tutorialUnfinished = engine::PlayerPrefs::GetInt(kLastTutorialStepKey, 0) == 0;
    // The saved state is reset only when all four hold: the main scene, a home screen, no value
    // stored for the last tutorial step, and no forced completion. A map battle therefore never
    // resets it.
    bool reset = inMainScene && IsHomeScreen(worldScreen) && tutorialUnfinished && !Player::forceTutorialDone;
    // The language flag is used up only when it actually prevents a reset, so it spares one reload
    // and the next one is judged normally.
    if (reset && UISelectLanguage::ChangedLanguage) {
        // A reload after a language change keeps the unfinished tutorial's state.
        UISelectLanguage::ChangedLanguage = false;
        reset = false;
    }
    Player::LoadInitial(reset);
    if (reset && zandoltEngineFirebase) zandoltEngineFirebase->CheckTutorialReset();
    // A balance change for a new version calls for a second load, and this one passes false so
    // that it cannot reset the state again.
    if (Player::CheckNewVersionBalance(reset)) Player::LoadInitial(false);
}

void MainController::ShowWhatsNew() {
    const std::string version = Player::GetCurrentVersion();
    // The version the player has seen has nothing new to show; its changelog is not even looked up.
    if (version == Player::savedVersion) return;
    std::shared_ptr<ChangelogData> changelog = Player::GetVersionChangelog(version);
    // Without a changelog the version is not marked as seen, so the lookup is repeated on the next
    // start.
    if (!changelog) return;
    if (engine::GameObject* window = engine::InstantiatePath(WHATS_NEW_PATH)) {
        if (auto* whatsNew = window->GetComponent<UIWhatsNewWindow>()) whatsNew->SetChangelog(*changelog);
    }
    // Marked as seen once a changelog was found, even if the window could not be created.
    Player::savedVersion = version;
}

void MainController::LoadScenery() {
    engine::Vector3 lightAngles = mainLightRotation;
    if (IsHomeScreen(worldScreen)) {
        engine::InstantiatePath(SCENARIO_ROMAN);
    } else {
        // An unknown terrain is logged and the battle goes on without scenery; the light is still
        // turned to the invasion angles.
        if (const char* path = TerrainScenario(EnemyPrefsController::TerrainSelected)) {
            engine::InstantiatePath(path);
        } else {
            engine::Log::Error("MainController: no scenery for terrain " +
                               std::to_string(static_cast<int>(EnemyPrefsController::TerrainSelected)));
        }
        lightAngles = invasionLightRotation;
    }
    if (sceneLight) sceneLight->transform().SetLocalEulerAngles(lightAngles);
}

void MainController::OnEnable() {
    // The button follows the tutorial's saved state each time this component is enabled, not just
    // once.
    if (winBtn) winBtn->SetActive(engine::PlayerPrefs::GetInt(kFinishTutorialKey, 0) != 0);
}

void MainController::Start() {
    // The screen is set to the value it already has, so that the music and the UI are brought in
    // line with it before mainSceneStart is dispatched.
    ChangeScreen(worldScreen, false);
    ZandoltEventHandler::mainSceneStart.Dispatch();
    // The waiting screens are tested by name: a started screen gets neither a refreshed top bar
    // nor a newly set wave here.
    if (worldScreen == WorldScreen::Upgrade && uiWaveController) uiWaveController->UpdateTopBar();
    if (worldScreen == WorldScreen::Defend && waveController) waveController->SetWaveBarbarian();
    if (worldScreen == WorldScreen::Attack && waveController) waveController->SetWaveRoman();
    MoneyForRate::TryRestoreRateMoney();
    engine::SceneManager::UnloadUnusedAssets();
    if (achievementsController) achievementsController->CheckAchievementsWave();
    // Purchases left pending are confirmed once the shop is initialized. The list is cleared after
    // the loop, so the next start does not confirm them again; if the shop is not ready, the list
    // is left alone.
    if (ZandoltEngineIAP::IsInitialized()) {
        if (auto iap = ZandoltInjector::the().InjectInstance<ZandoltEngineIAP>()) {
            for (const std::string& product : iap->pendingProducts) iap->ConfirmPendingPurchase(product);
            iap->pendingProducts.clear();
        }
    }
    if (offerController) offerController->TryShowOffer();
}

void MainController::OnDestroy() {
    // Another controller may have registered in the meantime; only this one's own entry is
    // removed, so a successor stays reachable.
    if (ZandoltInjector::the().InjectInstance<MainController>().get() == this)
        ZandoltInjector::the().RemoveObject<MainController>(false);
}

// ---- Screens and the gate ----

void MainController::ChangeScreen(WorldScreen screen, bool isComingFromVictory) {
    // Set before the calls below, so that code they reach already reads the new screen.
    worldScreen = screen;
    if (musicController) musicController->SetStatus(false, false);
    if (uiController) uiController->ChangeScreen(screen, isComingFromVictory);
    engine::SceneManager::UnloadUnusedAssets();
}

void MainController::SetWallLife() {
    // The level stays 0 on the started screens, so the life has to be set while the battle is
    // still waiting to begin, as Awake does.
    int wallLevel = 0;
    if (worldScreen == WorldScreen::Upgrade) wallLevel = Player::WallLvl;
    if (worldScreen == WorldScreen::Attack || worldScreen == WorldScreen::Defend)
        wallLevel = EnemyPrefsController::WallLvl;
    // For example, a base of 1000 with 200 per level gives 1600 at wall level 3. At home, a bonus
    // of 0.05 per technology level adds 160 at level 2, making 1760, and the card factor then
    // multiplies the whole sum.
    gateLife = Config::lifeWallBase + Config::lifePerWallLevel * static_cast<float>(wallLevel);
    if (IsHomeScreen(worldScreen)) {
        gateLife +=
            gateLife * Config::generalBaseWallHpPerLevel * static_cast<float>(Player::GeneralTechBase_WallHp);
    }
    gateLife *= CardsController::Power_Defence_WallLife;
    // Both start equal: gateLife keeps the full measure, while EndTest watches gateLifeActual.
    gateLifeActual = gateLife;
}

// ---- Starting a battle ----

void MainController::StartWave(WorldScreen worldScreenActual) {
    // The parameter names the waiting screen the battle starts from; any other value starts no
    // wave and changes no screen, though the counters are still reset and the flag still raised.
    waveAccumulatedMoney = 0.0f;
    DestroyOffer();
    timeReloadPowerCounter = {0.0f, 0.0f, 0.0f};
    // A reload time of 10 starts with its counter at 9.8, leaving 0.2 before the first shot.
    if (upgradesController) {
        // Towers and catapults start almost loaded.
        upgradesController->towerTimeReloadCounter = upgradesController->towerTimeReload * 0.98f;
        for (const engine::Ref<CatapultController>& catapult : upgradesController->catapultsController)
            if (catapult) catapult->TimeReloadCounter(catapult->TimeReload() * 0.98f);
    }

    if (worldScreenActual == WorldScreen::Defend) {
        if (waveController) waveController->StartWaveDefend();
    } else if (worldScreenActual == WorldScreen::Attack) {
        if (waveController) waveController->StartWaveRoman();
    } else if (worldScreenActual == WorldScreen::Upgrade) {
        SendProgression(ZandoltEngineFirebase::AnalyticProgression::START);
        // The chance is drawn only once enough waves have been counted. The flag is set before the
        // wave controller starts, so the wave about to run can take it into account.
        if (engine::PlayerPrefs::GetInt(Config::pandemoniumCounterKey, 0) >= Config::pandemoniumWaves &&
            engine::Random::Value() < Config::pandemoniumChance) {
            Config::pandemoniumActivated = true;
            AddToIntKey(Config::pandemoniumRepeatedKey, 1);
        }
        // The checkpoint is taken before the wave controller starts, so it holds the state from
        // before the battle.
        Player::CheckpointSave();
        if (waveController) waveController->StartWave();
    }
    if (upgradesController) upgradesController->StartWave();
    // Raising the flag does not yet lead to a decision: Update also needs a running screen, which
    // ChangeScreen sets just below.
    expectingFinishGame = true;

    if (worldScreenActual == WorldScreen::Defend) {
        ChangeScreen(WorldScreen::DefendStarted, false);
        ServiceLinks::SendCustomAnalitic("defenseStarted", {"difficulty", "colonyNumber", "currentWave"},
                                         {std::to_string(EnemyPrefsController::CityDifficultyIndex),
                                          std::to_string(EnemyPrefsController::LevelIndex), WaveText()});
    } else if (worldScreenActual == WorldScreen::Attack) {
        ChangeScreen(WorldScreen::AttackStarted, false);
        ServiceLinks::SendCustomAnalitic("conquerStarted", {"colonyNumber", "currentWave"},
                                         {std::to_string(EnemyPrefsController::LevelIndex), WaveText()});
    } else if (worldScreenActual == WorldScreen::Upgrade) {
        ChangeScreen(WorldScreen::UpgradeStarted, false);
        ServiceLinks::SendCustomAnalitic("waveStarted", {"currentWave"}, {WaveText()});
    }
    // ChangeScreen has updated worldScreen by now, so this holds exactly when the camp's wave was
    // started above.
    if (worldScreen == WorldScreen::UpgradeStarted) TryShowFirstWaveWindow();
}

void MainController::TryShowFirstWaveWindow() {
    const int wave = Player::playerWave();
    std::string path;
    // Each window is tied to one exact wave and its own flag. If both waves were configured to the
    // same number, the army's window would come first and the elephants' only on a later start of
    // that wave.
    if (wave == Config::waveArmyPerWave && !Player::tutorialSpecialArmy) {
        Player::tutorialSpecialArmy = true;
        path = FIRST_ARMY_PATH;
    } else if (wave == Config::waveElephantPerWave && !Player::tutorialSpecialElephants) {
        Player::tutorialSpecialElephants = true;
        path = FIRST_ELEPHANTS_PATH;
    }
    if (path.empty()) return;
    // Saved before the template is checked, so a missing window is not tried again on the next
    // start of this wave.
    Player::SaveTutorial();
    // The window unfreezes the game when it closes: without it the wave would stay frozen for good.
    if (!engine::Resources::HasTemplate(path)) {
        engine::Log::Warning("MainController: no window " + path + "; the wave goes on");
        return;
    }
    // The game is frozen before the window exists, so no battle time passes while it is being
    // created.
    if (timeController) timeController->FreezeGame();
    engine::InstantiatePath(path);
}

// ---- The per-frame loop ----

void MainController::Update() {
    if (!IsBattleRunning(worldScreen)) return;
    // The powers and the spawn counter go on charging after the battle is decided, until the
    // screen changes; only EndTest stops with the flag.
    UpdatePowersAndSpawn(engine::Time::deltaTime());
    if (expectingFinishGame) EndTest();
}

void MainController::UpdatePowersAndSpawn(float dt) {
    const std::array<float, 3> base{Config::generalPowerWarCryCooldownBase,
                                    Config::generalPowerBouldersCooldownBase,
                                    Config::generalPowerArrowsCooldownBase};
    const std::array<float, 3> perLevel{Config::generalPowerWarCryCooldownPerLevel,
                                        Config::generalPowerBouldersCooldownPerLevel,
                                        Config::generalPowerArrowsCooldownPerLevel};
    const std::array<int, 3> level{Player::GeneralTechPowers_WarCry,
                                   Player::GeneralTechPowers_CatapultsShower,
                                   Player::GeneralTechPowers_ArchersShower};
    for (std::size_t i = 0; i < 3; ++i) {
        // The charge per second grows linearly with the technology level: a base of 1 with 0.1 per
        // level gives 1.3 at level 3, times the card factor.
        const float rate = base[i] + base[i] * perLevel[i] * static_cast<float>(level[i]);
        timeReloadPowerCounter[i] += dt * rate * CardsController::Power_Defence_SkillCooldown;
        // The cap keeps a power that waits unused from storing more than one full charge.
        timeReloadPowerCounter[i] = std::min(timeReloadPowerCounter[i], timeReloadPower[i]);
    }
    if (!upgradesController) return;
    // With s at 0.2, a bonus of 0.1 per level and level 5, the counter gains 0.2 + 0.2 * 0.5 = 0.3
    // per second and is full after about 3.3 seconds. In an attack the selected enemy's factor
    // takes the place of the player's technology.
    const float s = Config::spawnTimeIncrementBase;
    if (worldScreen == WorldScreen::AttackStarted) {
        upgradesController->timeSpawn += dt * s * EnemyPrefsController::SoldiersSpawnTime;
    } else {
        upgradesController->timeSpawn +=
            dt * (s + s * Config::generalArmySpawnCooldown *
                          static_cast<float>(Player::GeneralTechArmy_SpawnCooldown));
    }
    // 1 means ready to spawn, and waiting longer saves up nothing.
    upgradesController->timeSpawn = std::min(upgradesController->timeSpawn, 1.0f);
}

// Without the upgrades controller no cohort counts as alive, and for EndTest that means the side
// is beaten.
bool MainController::AnyEnemyCohortAlive() const {
    return upgradesController && UpgradesController::IsAnyCohortAlive(upgradesController->cohortsEnemyArray);
}

bool MainController::AnyFriendCohortAlive() const {
    return upgradesController && UpgradesController::IsAnyCohortAlive(upgradesController->cohortsFriendArray);
}

void MainController::EndTest() {
    if (!waveController) return;
    const WaveController& wave = *waveController;
    engine::Ref<VyrelCallSDK> sdk = Sdk();
    // This flag ends a camp wave or a defence as won without waiting for the enemies. The attack
    // case does not look at it, and a fallen gate still comes before it.
    const bool amutWin = sdk && sdk->isAmutWin;
    // The gate comes first: a gate that falls as the last enemy dies loses the battle.
    switch (worldScreen) {
        case WorldScreen::UpgradeStarted: {
            if (gateLifeActual <= 0.0f) {
                Decide(&UIController::LoseWave, "LoseWave", &MainController::LoseWave, 2.5f);
                return;
            }
            // While the wave is playing or has time left, a field that is empty for the moment
            // does not win the battle, because more enemies may still come.
            if (!amutWin && (wave.isWavePlaying() || wave.waveTimeActual() > 0.0f)) return;
            const bool alive = !amutWin && AnyEnemyCohortAlive();
            engine::Log::Info(std::string("flag>>>>>>>>>>>>>>>") + (alive ? "True" : "False"));
            if (!alive) Decide(&UIController::WinWave, "WinWave", &MainController::WinWave, 2.5f);
            return;
        }
        case WorldScreen::DefendStarted: {
            if (gateLifeActual <= 0.0f) {
                Decide(&UIController::LoseWaveDefend, "LoseWaveDefend", &MainController::LoseWaveDefend,
                       2.5f);
                return;
            }
            // Spawning counts as over when the wave has stopped or has no cohort left to send;
            // only then does an empty field mean victory.
            const bool spawned = !wave.isWavePlaying() || wave.WaveCohortFaction().empty();
            if (amutWin || (spawned && !AnyEnemyCohortAlive()))
                Decide(&UIController::WinWaveDefend, "WinWaveDefend", &MainController::WinWaveDefend, 5.5f);
            return;
        }
        case WorldScreen::AttackStarted: {
            // Here the gate belongs to the attacked city, so its fall is the player's victory.
            if (gateLifeActual <= 0.0f) {
                Decide(&UIController::WinInvasion, "WinInvasion", &MainController::WinInvasion, 6.0f);
                return;
            }
            const bool spawned = !wave.isWavePlaying() || wave.WaveCohortFaction().empty();
            // The attack is lost when the player's own cohorts are gone and no more are to come;
            // the enemy cohorts are not counted.
            if (spawned && !AnyFriendCohortAlive())
                Decide(&UIController::LoseInvasion, "LoseInvasion", &MainController::LoseInvasion, 5.5f);
            return;
        }
        default:
            return;
    }
}

void MainController::Decide(DisplayStep step, const std::string& handlerName, Handler handler, float delay) {
    // Lowered first: Update would otherwise reach EndTest on the next frame and schedule the same
    // result again.
    expectingFinishGame = false;
    if (uiController) uiController->pauseEnabled(false);
    // The delayed call holds its own reference to the UI and tests it when it runs, since the UI
    // may have gone during the delay.
    engine::Ref<UIController> display = uiController;
    // Both calls die with this controller: leaving the scene before they run runs nothing.
    engine::Tweens::DelayedCall(
        kDisplayStepDelay,
        [display, step] {
            if (display) ((*display).*step)();
        },
        true, engine::Ref<engine::Object>(this));
    // The member pointer is what runs; the name identifies the pending call to Invoke.
    Invoke(handlerName, delay, [this, handler] { (this->*handler)(); });
}

// ---- Kills and levels ----

void MainController::KilledEnemy(float income, float exp) {
    engine::Log::Info(engine::FormatFloat(income));
    // Only the camp pays for kills; a map battle's reward is never computed, so an income that
    // cannot become a whole number never has to.
    if (IsHomeScreen(worldScreen)) {
        // Coins are paid in whole numbers, with the fraction dropped: an income of 7 becomes 10.5
        // and pays 10. The same whole amount goes into the wave's total, so the two stay in step.
        const int value = TruncateToInt(income * 1.5f);
        engine::Log::Info(std::to_string(value));
        Player::playerMoney(Player::playerMoney() + static_cast<float>(value));
        waveAccumulatedMoney += static_cast<float>(value);
        AddExpAndTryLevelUp(exp);
    }
    // Dispatched after the booking, so listeners read the new balance, and on the map screens too,
    // where nothing was paid.
    ZandoltEventHandler::onEnemyKill.Dispatch();
}

void MainController::AddExpAndTryLevelUp(float exp) {
    // At the top level the experience is dropped, not stored.
    if (Player::playerLevel >= BalancePrefsController::experience_Max_Level) return;
    Player::playerExp += exp;
    const auto& levels = BalancePrefsController::player_Exp_Levels;
    // A level outside the table keeps the experience just added but cannot rise, which also guards
    // the index below.
    if (Player::playerLevel < 0 || Player::playerLevel >= static_cast<int>(levels.size())) return;
    // The entry at the current level is the total needed to leave it. One call raises the level at
    // most once; a larger surplus waits for the next kill.
    if (Player::playerExp >= static_cast<float>(levels[static_cast<std::size_t>(Player::playerLevel)]))
        LevelUp();
}

void MainController::LevelUp() {
    if (sfxUIController) sfxUIController->PlaySound(SfxUI::LevelUp);
    engine::InstantiatePath(LEVEL_UP_PATH);
    // Saved before the event is sent, so the event reports the level as it stands after saving.
    Player::SaveLevelUp();
    ServiceLinks::SendCustomAnalitic("levelUp", {"playerLevel", "currentWave"},
                                     {std::to_string(Player::playerLevel), WaveText()});
}

// ---- Offers and the win button ----

void MainController::HideOffer() {
    // The coins-for-video and rate offers are opened by nothing in this edition but a developer's
    // console; the timed offer's button is there in every build.
    if (MoneyForVideo* video = offerObject ? offerObject->GetComponentInChildren<MoneyForVideo>() : nullptr)
        video->HideButton();
    // An offer that was never created or is already gone is passed over; the offers are hidden,
    // not destroyed, so that ShowOffer can bring them back.
    if (MoneyForRate* rate = rateObject ? rateObject->GetComponent<MoneyForRate>() : nullptr) rate->Hide();
    if (offerController) offerController->HidePopup();
}

void MainController::ShowOffer() {
    if (MoneyForVideo* video = offerObject ? offerObject->GetComponentInChildren<MoneyForVideo>() : nullptr)
        video->UnhideButton();
    if (MoneyForRate* rate = rateObject ? rateObject->GetComponent<MoneyForRate>() : nullptr) rate->Show();
    if (offerController) offerController->UnhidePopup();
}

void MainController::ShowOfferVideo() {
    if (offerObject) engine::Destroy(offerObject.get());
    // Emptied at once, because the rate offer below takes an empty reference to mean that no video
    // offer was created this time.
    offerObject = {};
    const bool home = worldScreen == WorldScreen::Upgrade || worldScreen == WorldScreen::UpgradeStarted;
    if (engine::PlayerPrefs::GetInt("FinishTutoria", 0) != 0 && home) {
        // The counter restarts even if no video offer can be created.
        Config::adsVideoCounter = 0;
        if (engine::Ref<MoneyForVideo> video = MoneyForVideo::Create()) offerObject = video->parentObject;
    }
    if (offerController) offerController->TryShowOffer();
    // Read after TryShowOffer, so that a timed offer which has just opened already holds back the
    // rate offer.
    const bool timedOfferShowing = offerController && offerController->isShowing;
    // The rate offer comes last and appears only when neither of the others is showing. The chance
    // is the final condition, so a number is drawn only if all the rest allow the offer.
    if (!offerObject && engine::PlayerPrefs::GetInt(MoneyForRate::GAME_RATED, 0) == 0 && home &&
        Player::playerWave() >= Config::rateMinWave && !timedOfferShowing &&
        engine::Random::Value() < Config::rateProbability)
        CreateRateOffer();
}

void MainController::CreateRateOffer() {
    // The previous rate window is removed first, so that repeated calls do not stack windows.
    if (rateObject) engine::Destroy(rateObject.get());
    engine::GameObject* window = engine::InstantiatePath(MoneyForRate::WINDOW_PATH);
    MoneyForRate* rate = window ? window->GetComponent<MoneyForRate>() : nullptr;
    rateObject = rate ? window : nullptr;
    if (rate) rate->SetData();
}

// StartWave calls this, so that neither window stays over the battle.
void MainController::DestroyOffer() {
    if (offerObject) engine::Destroy(offerObject.get());
    if (rateObject) engine::Destroy(rateObject.get());
}

void MainController::WinGame() {
    engine::Ref<VyrelCallSDK> sdk = Sdk();
    if (!sdk) return;
    // The action may run later than this call, so it works through a reference and not through a
    // bare pointer.
    engine::Ref<MainController> self(this);
    // Nothing is decided here. Each action only changes a value that EndTest reads, so the result
    // follows in a later Update and goes through Decide like any other.
    switch (sdk->modeId) {
        case 0:
            sdk->UniversalAds("65", VyrelCallSDK::Action::Lambda(
                                        [sdk] {
                                            if (sdk) sdk->isAmutWin = true;
                                            // This mode alone also pays coins, in an amount that
                                            // depends on the current wave when the action runs.
                                            Player::playerMoney(Player::playerMoney() +
                                                                static_cast<float>(Config::GetVideosIncome(
                                                                    Player::playerWave())));
                                        },
                                        this));
            break;
        case 1:
            // EndTest takes a gate life of 0 as a victory in an attack but as a defeat in the camp
            // and in a defence, so this action suits only an attack.
            sdk->UniversalAds("64",
                              VyrelCallSDK::Action::Lambda([self] { self->gateLifeActual = 0.0f; }, this));
            break;
        case 2:
            sdk->UniversalAds("63", VyrelCallSDK::Action::Lambda(
                                        [sdk] {
                                            if (sdk) sdk->isAmutWin = true;
                                        },
                                        this));
            break;
        default:
            break;
    }
}

}  // namespace game
