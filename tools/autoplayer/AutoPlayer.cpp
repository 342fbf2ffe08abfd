#include "tools/autoplayer/AutoPlayer.h"

#include <malloc.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>

#if defined(__SANITIZE_ADDRESS__)
// The sanitizer's own count of live bytes (its header comes with clang only).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/app/GameSetup.h"
#include "game/battle/MainController.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/UICampPanel.h"
#include "game/battle/UIController.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/UIWindowTutorial.h"
#include "game/campaign/cards/UIStoreHeroes.h"
#include "game/campaign/cards/UIWindowStoreHero.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/publisher/PlayerPrefsManager.h"
#include "game/services/ZandoltEngine.h"
#include "game/ui/UILayersController.h"

namespace autoplayer {
namespace {

using Player = game::PlayerPrefsController;
using game::WorldScreen;

game::UICampPanel* Panel() {
    engine::GameObject* root = engine::GameObject::Find("MainController");
    return root ? root->GetComponent<game::UICampPanel>() : nullptr;
}


// Presses a button the way a tap does: only a shown, interactable one.
bool Tap(engine::Button* button) {
    if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) return false;
    button->Press();
    return true;
}

bool Tap(const engine::Ref<engine::Button>& button) {
    return Tap(button.get());
}

bool Tap(const engine::Ref<engine::GameObject>& object) {
    return object && Tap(object->GetComponent<engine::Button>());
}

}  // namespace

std::string ProgressBar(int done, int total, int width) {
    const int filled = total > 0 ? std::clamp(done * width / total, 0, width) : 0;
    return "[" + std::string(static_cast<std::size_t>(filled), '#') +
           std::string(static_cast<std::size_t>(width - filled), '.') + "] " + std::to_string(done) + "/" +
           std::to_string(total);
}

AutoPlayer::~AutoPlayer() {
    if (!options_.drawWorld) engine::RenderSystem::Get().SetDrawsWorld(true);
}

void AutoPlayer::Start() {
    game::RegisterGame();
    engine::RenderSystem::Get().SetDrawsWorld(options_.drawWorld);
    // A player past the tutorial: the camp keeps the saved state it finds and the end windows wait
    // for their close button.
    Player::forceTutorialDone = true;
    engine::PlayerPrefs::SetInt("IsOverTutorial", 1);
    // A fresh game starts where the tutorial leaves it: its purchases made (a wall of level 3 and
    // one line of wall archers); playing the tutorial itself is the whole-game run's work.
    const bool fresh = !engine::PlayerPrefs::HasKey("playerWave");
    game::MainController::worldScreen = WorldScreen::Upgrade;
    StartAsTheGameDoes();
    if (fresh) {
        Player::WallLvl = std::max(Player::WallLvl, 3);
        Player::ArchersLvl = std::max(Player::ArchersLvl, 1);
        Player::SaveBoughtBuilding();
        if (auto* root = engine::GameObject::Find("MainController"))
            if (auto* upgrades = root->GetComponent<game::UpgradesController>())
                upgrades->SetInitialStructure(true);
    }
    // The camp refuses the next-wave button in its first second.
    SettleInCamp(40);
}

std::optional<MemoryTrend> MemoryTrendOf(const Summary& summary) {
    static_assert(kWarmupWaves + kMemoryWindow <= static_cast<int>(Summary::kKeptWaves));
    if (summary.played() < kWarmupWaves + 2 * kMemoryWindow) return std::nullopt;
    // The last window: from the latest records, reaching back into the first ones when few came later.
    std::vector<WaveRecord> all(summary.waves.begin(), summary.waves.end());
    all.insert(all.end(), summary.lastWaves.begin(), summary.lastWaves.end());
    auto mean = [](auto begin, auto end, std::size_t WaveRecord::*field) {
        long double total = 0;
        for (auto it = begin; it != end; ++it) total += static_cast<long double>((*it).*field);
        return static_cast<long long>(total / static_cast<long double>(end - begin));
    };
    const auto from = summary.waves.begin() + kWarmupWaves;
    const auto last = all.end() - kMemoryWindow;
    MemoryTrend trend;
    trend.waves = summary.played() - kWarmupWaves - kMemoryWindow;
    trend.heapGrowth = mean(last, all.end(), &WaveRecord::heapBytes) -
                       mean(from, from + kMemoryWindow, &WaveRecord::heapBytes);
    trend.residentGrowth = mean(last, all.end(), &WaveRecord::residentBytes) -
                           mean(from, from + kMemoryWindow, &WaveRecord::residentBytes);
    trend.heapNow = all.back().heapBytes;
    trend.residentNow = all.back().residentBytes;
    return trend;
}

std::size_t LiveHeapBytes() {
#if defined(__SANITIZE_ADDRESS__)
    return __sanitizer_get_current_allocated_bytes();
#else
    return mallinfo2().uordblks;
#endif
}

std::size_t ResidentBytesAfterTrim() {
#if !defined(__SANITIZE_ADDRESS__)
    malloc_trim(0);
#endif
    long pages = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &pages, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<std::size_t>(resident) * static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
}

void AutoPlayer::StartAsTheGameDoes() {
    // The build list's first scene, as the host starts it: the splash scene makes the services'
    // host (the time manager that runs the tavern's quest cycle among them), loads the camp behind
    // its start button and starts the time manager once the load is through.
    engine::SceneManager::LoadScene(0);
    engine::Button* start = nullptr;
    for (int i = 0; i < kStartFrames && !start; ++i) {
        Frame();
        engine::GameObject* host = engine::GameObject::Find("ZandoltEngine");
        auto* services = host ? host->GetComponent<game::ZandoltEngine>() : nullptr;
        if (services && services->startButton && services->startButton->activeInHierarchy())
            start = services->startButton->GetComponent<engine::Button>();
    }
    if (!Tap(start)) {
        engine::Log::Error("AUTOPLAYER - The start button never showed: the camp is loaded without the services");
        engine::SceneManager::LoadScene("MainScene");
    }
    for (int i = 0; i < kStartFrames; ++i) {
        Frame();
        if (engine::SceneManager::GetActiveScene().name == "MainScene" && engine::GameObject::Find("MainController"))
            break;
    }
    Frame();
}

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

game::UIController* AutoPlayer::Display() {
    // The scene's object is looked up by name once; the handle empties when a scene load replaces it.
    if (!display_)
        if (engine::GameObject* root = engine::GameObject::Find("MainController"))
            display_ = engine::Ref<game::UIController>(root->GetComponent<game::UIController>());
    return display_.get();
}

void AutoPlayer::Frame() {
    ++frames_;
    const auto t0 = std::chrono::steady_clock::now();
    engine::Engine::Get().Frame(options_.frameSeconds);
    frameTimes_.Add(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
    gameSeconds_ += options_.frameSeconds * engine::Time::timeScale();
}

bool AutoPlayer::InCamp() const {
    if (game::MainController::worldScreen != WorldScreen::Upgrade) return false;
    auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    return !stack || stack->onBaseLayer();
}

void AutoPlayer::SettleInCamp(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (AWindowMayWait()) CloseEndWindows();
        Frame();
    }
}

bool AutoPlayer::AWindowMayWait() {
    // Every window the player answers holds the game while it is up: an end panel or an offer stops
    // the clock and pauses the game, a tutorial message marks itself open, the victories strip waits
    // for the player, any other window sits on the layer stack.
    if (engine::Time::timeScale() == 0.0f || game::PlayerPrefsManager::isPause ||
        game::UIWindowTutorial::WindowOpen || game::VictoriesUI::IsRequiredIdleScreen)
        return true;
    auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    if (stack && !stack->onBaseLayer()) return true;
    // An end panel found before is watched until it goes, whatever it did to the clock.
    std::erase_if(panels_, [](const engine::Ref<game::MessagePanel>& p) { return !p; });
    return !panels_.empty();
}

int AutoPlayer::BuyUpgrades() {
    game::UICampPanel* panel = Panel();
    if (!panel) return 0;
    int bought = 0;
    for (int guard = 0; guard < 50; ++guard) {
        panel->UpdateUIUpgrade();
        int cheapest = -1;
        for (int upgrade = 0; upgrade < game::UICampPanel::kUpgrades; ++upgrade) {
            const auto& button = panel->upgradeButtons[static_cast<std::size_t>(upgrade)];
            if (!button || !button->gameObject().activeInHierarchy() || !button->IsInteractable()) continue;
            if (cheapest < 0 || game::UICampPanel::Price(upgrade) < game::UICampPanel::Price(cheapest))
                cheapest = upgrade;
        }
        if (cheapest < 0 || !Tap(panel->upgradeButtons[static_cast<std::size_t>(cheapest)])) break;
        ++bought;
        Frame();
    }
    return bought;
}

void AutoPlayer::StartWave() {
    game::UIController* display = Display();
    if (!display) return;
    Tap(display->buttonNextWave);
    Frame();
}

void AutoPlayer::FightStep() {
    game::UIController* display = Display();
    if (!display) return;
    if (options_.fastSpeed && !Player::isFastForward) Tap(display->buttonSpeed);
    // A simple general: every unit line, power and the towers whenever they are ready.
    for (const auto& button : display->buttonDefenceUnits) Tap(button);
    for (const auto& button : display->buttonDefencePowers) {
        if (Tap(button)) {
            // An aimed power waits for a tap on the field: the middle of the battlefield will do.
            if (game::UIController::IsShootingPower) display->FinishedPowerShoot(false, {30, 0, 0});
        }
    }
    Tap(display->buttonDefenceTower);
}

void AutoPlayer::CloseEndWindows() {
    // The panels found are watched until they go (a panel shows its close button only after a
    // while); a search is made when none is left.
    std::erase_if(panels_, [](const engine::Ref<game::MessagePanel>& p) { return !p; });
    if (panels_.empty())
        for (game::MessagePanel* panel : engine::FindObjectsOfType<game::MessagePanel>())
            panels_.emplace_back(panel);
    for (const engine::Ref<game::MessagePanel>& panel : panels_)
        if (panel && panel->closeButton && panel->closeButton->activeInHierarchy()) Tap(panel->closeButton);
}

void AutoPlayer::LogWhatHolds(int wave) {
    std::string what = "AUTOPLAYER - Wave " + std::to_string(wave) + " did not come back to the camp: screen " +
                       std::to_string(static_cast<int>(game::MainController::worldScreen)) +
                       ", time scale " + std::to_string(engine::Time::timeScale());
    if (auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>())
        for (int i = 1; i <= stack->currentLayerIndex(); ++i)
            if (const auto& window = stack->layers()[static_cast<std::size_t>(i)].instance)
                what += ", window " + window->name();
    for (game::MessagePanel* panel : engine::FindObjectsOfType<game::MessagePanel>())
        what += ", panel " + panel->gameObject().name();
    if (game::UIWindowTutorial::WindowOpen) what += ", a message open";
    if (game::VictoriesUI::IsRequiredIdleScreen) what += ", the victories strip waiting";
    engine::Log::Error(what);
}

void AutoPlayer::CloseOfferWindow() {
    // A message of the first army or elephant wave freezes the battle until its button is pressed.
    // Every message marks itself open.
    if (game::UIWindowTutorial::WindowOpen)
        for (game::UIWindowTutorial* message : engine::FindObjectsOfType<game::UIWindowTutorial>()) {
            for (engine::Button* button : message->gameObject().GetComponentsInChildren<engine::Button>())
                if (button->gameObject().name() == "ButtonClose") Tap(engine::Ref<engine::Button>(button));
        }
    // A hero the waves unlock opens the store on the heroes' tab, and the store keeps the back key
    // until the glowing hero is taken, as its tutorial asks: take it as the glow's button and the
    // window's OK do. The store then closes on the back key like any other window.
    if (game::UIStoreHeroes::IsUnlockingTutorial) {
        const auto confirmations = engine::FindObjectsOfType<game::UIWindowStoreHero>();
        if (!confirmations.empty()) {
            confirmations.front()->ButtonOk();
        } else {
            for (game::UIStoreHeroes* heroes : engine::FindObjectsOfType<game::UIStoreHeroes>())
                if (heroes->gameObject().activeInHierarchy()) heroes->ButtonBuyHero(game::UIStoreHeroes::kTutorialHero);
        }
        Frame();
        return;
    }
    // A panel the edition opens on its own (a supply offer during a wave, say) freezes the game until
    // the player answers it: decline with the back key. The end panels are answered by their buttons.
    // The victories strip, once full, waits for the player too.
    auto stack = game::ZandoltInjector::the().InjectInstance<game::UILayersController>();
    const bool windowOnTop = stack && !stack->onBaseLayer();
    if (!windowOnTop && !game::VictoriesUI::IsRequiredIdleScreen) return;
    if (!engine::FindObjectsOfType<game::MessagePanel>().empty()) return;
    engine::Input::PushKey(engine::KeyCode::Escape, true);
    Frame();
    engine::Input::PushKey(engine::KeyCode::Escape, false);
}

void AutoPlayer::FillSummary(Summary& summary) const {
    summary.coins = Player::playerMoney();
    summary.wave = Player::playerWave();
    summary.wallLevel = Player::WallLvl;
    summary.archersLevel = Player::ArchersLvl;
    summary.towersLevel = Player::TowerLvl;
    summary.playerLevel = Player::playerLevel;
    summary.gameSeconds = gameSeconds_;
    summary.p50Ms = frameTimes_.Percentile(0.50);
    summary.p99Ms = frameTimes_.Percentile(0.99);
    summary.maxMs = frameTimes_.Max();
}

Summary AutoPlayer::Play(const std::function<void(const WaveRecord&, const Summary&)>& onWave) {
    Summary summary;
    const auto start = std::chrono::steady_clock::now();
    auto elapsedMinutes = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / 60.0;
    };
    SettleInCamp(2);
    summary.campBaseline = engine::Engine::Get().objectCount();
    int played = 0;
    while ((options_.waves <= 0 || played < options_.waves) &&
           (options_.minutes <= 0.0 || elapsedMinutes() < options_.minutes)) {
        if (options_.buyUpgrades) BuyUpgrades();
        SettleInCamp(5);
        WaveRecord record;
        record.objectsBefore = engine::Engine::Get().objectCount();
        record.wave = Player::playerWave();
        const double waveStart = gameSeconds_;
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuSeconds();
        StartWave();
        if (game::MainController::worldScreen == WorldScreen::Upgrade) {
            // The press was refused (the strip waits, the camp's first second, a window on top): let the
            // camp settle, closing whatever window keeps it as a player would.
            CloseOfferWindow();
            SettleInCamp(30);
            continue;
        }
        while (!InCamp() || game::MainController::worldScreen != WorldScreen::Upgrade) {
            FightStep();
            if (AWindowMayWait()) {
                CloseEndWindows();
                CloseOfferWindow();
            }
            Frame();
            if (gameSeconds_ - waveStart > options_.waveTimeLimit) {
                record.stuck = true;
                LogWhatHolds(record.wave);
                break;
            }
        }
        record.wallSeconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        record.cpuSeconds = ThreadCpuSeconds() - cpuStart;
        record.gameSeconds = static_cast<float>(gameSeconds_ - waveStart);
        // The camp rebuilds, the strip slides in and out: back to the camp's resting state.
        SettleInCamp(210);
        record.won = Player::playerWave() > record.wave;
        record.objectsAfter = engine::Engine::Get().objectCount();
        ++played;
        if (record.stuck)
            ++summary.stuck;
        else if (record.won)
            ++summary.won;
        else
            ++summary.lost;
        if (options_.measureMemory) {
            record.heapBytes = LiveHeapBytes();
            record.residentBytes = ResidentBytesAfterTrim();
        }
        if (summary.waves.size() < Summary::kKeptWaves) {
            summary.waves.push_back(record);
        } else {
            if (summary.lastWaves.size() == Summary::kKeptWaves)
                summary.lastWaves.erase(summary.lastWaves.begin());
            summary.lastWaves.push_back(record);
        }
        summary.wallSeconds = elapsedMinutes() * 60.0;
        FillSummary(summary);
        if (onWave) onWave(record, summary);
        if (record.stuck) break;
    }
    summary.wallSeconds = elapsedMinutes() * 60.0;
    FillSummary(summary);
    return summary;
}

}  // namespace autoplayer
