/*
 * Builds and drives the camp for the tavern tests. SetUp fixes the clock and makes the time
 * services before a scene is loaded, and OpenCamp then loads the main scene and raises the wall,
 * which brings the tavern. The accessors look the live objects up through the injector at each
 * call, so they stay right when a window closes or a scene changes. MeetQuest, WinMiniGame and
 * Real move the tavern through its states. Pictures need OpenBackend first, then Shoot.
 */
#include "TavernSceneFixture.h"

#include <stdexcept>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/platform/Device.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/battle/Touch_Battle.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIController.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/challenge/conditions/AbstractChallengeCondition.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeManager.h"
#include "game/services/ZandoltEngineTimeRetriever.h"
#include "game/ui/TranslationsController.h"

namespace tavern {

using game::ZandoltInjector;

void TavernSceneTest::SetUp() {
    WithGameWindow::SetUp();
    // A fixed time keeps the daily timers the same on every run, whatever the real date.
    engine::Device::SetClockOverride([] { return 1700000000.0; });
    host = engine::GameObject::Create("ZandoltEngine");
    // The host must survive the scene load in OpenCamp, or the time services would go with the old
    // scene.
    host->DontDestroyOnLoad();
    host->AddComponent<game::ZandoltEngineTimeRetriever>()->Initialize({}, true, false);
    host->AddComponent<game::ZandoltTimeManager>();
    ZandoltInjector::GetAndSetObjectComponent<game::ZandoltEngineTimeRetriever>(*host);
    ZandoltInjector::GetAndSetObjectComponent<game::ZandoltTimeManager>(*host)->Initialize({}, false);
    // The hero popup belongs to the unlock windows; a bare one stands in where they have none.
    if (!engine::Resources::HasTemplate(game::TavernUIController::NEW_CHARACTER_PATH))
        engine::Resources::RegisterTemplate(
            game::TavernUIController::NEW_CHARACTER_PATH,
            [](engine::GameObject& root) { root.AddComponent<game::UIUnlockCharacter>(); });
}

void TavernSceneTest::TearDown() {
    // The window is closed while the rest of the fixture still stands. The check covers a SetUp
    // that stopped before making it.
    if (gameWindow) gameWindow->Close();
    engine::Device::Reset();
    WithGameWindow::TearDown();
}

void TavernSceneTest::OpenCamp(int wall) {
    LoadMainScene(game::WorldScreen::Upgrade);
    Purchase(wall);
    Step();
}

game::TavernController& TavernSceneTest::Tavern() const {
    auto tavern = ZandoltInjector::the().InjectInstance<game::TavernController>();
    // A reference cannot be null, so a missing tavern throws and the test fails with a message
    // instead of crashing.
    if (!tavern) throw std::runtime_error("no tavern controller");
    return *tavern;
}

game::TavernUIIcon& TavernSceneTest::Sign() const {
    auto sign = ZandoltInjector::the().InjectInstance<game::TavernUIIcon>();
    if (!sign) throw std::runtime_error("no tavern sign");
    return *sign;
}

game::TavernUIController* TavernSceneTest::OpenWindow() {
    Sign().OpenMissionUI();
    Step();
    return Window();
}

game::TavernUIController* TavernSceneTest::Window() {
    return ZandoltInjector::the().InjectInstance<game::TavernUIController>().get();
}

void TavernSceneTest::MeetQuest() {
    using Hub = game::ZandoltEventHandler;
    auto& tavern = Tavern();
    // Every round raises each kind of event, so the quest's kind need not be known. The cap ends
    // the loop if none of them completes it.
    for (int i = 0; i < 100000 && tavern.CheckChallengeRunning(); ++i) {
        Hub::onEnemyKill.Dispatch();
        Hub::onMoneyGained.Dispatch(50.0f);
        Hub::onWaveWon.Dispatch();
        Hub::onConquerCity.Dispatch();
        Hub::onColonyUpgrade.Dispatch();
        Hub::onUpgradeWallArcher.Dispatch();
        Hub::onUpgradeWall.Dispatch();
        Hub::onElephantKill.Dispatch();
    }
}

void TavernSceneTest::WinMiniGame() {
    // With an argument these functions store a value, without one they read it.
    game::TavernController::hasWonDaily(1);
    game::TavernController::challengesCompleted(game::TavernController::challengesCompleted() + 1);
}

void TavernSceneTest::Real(float seconds) {
    // Adding 0.5 rounds to the nearest frame. 0.7 / 0.05 may come out slightly under 14, and plain
    // truncation would then run 13 frames.
    const int frames = static_cast<int>(seconds / 0.05f + 0.5f);
    for (int i = 0; i < frames; ++i) Step(1, 0.05f);
}

bool TavernSceneTest::OpenBackend(int width, int height) {
    // The translations object is made only once a window is open, so a false return leaves nothing
    // behind.
    if (!gameWindow->Open(width, height)) return false;
    engine::GameObject* translations = engine::GameObject::Create("TranslationsController");
    translations->DontDestroyOnLoad();
    translations->AddComponent<game::TranslationsController>();
    return true;
}

void TavernSceneTest::LookAtTavern() {
    // The camp's camera goes to the tavern by the game's own move (a quest handed out or done); the
    // picture waits for the glide to end.
    Real(1.0f);
}

void TavernSceneTest::Shoot(const std::string& name) {
    // A failed ASSERT returns from Shoot only. The calling test goes on without this picture.
    ASSERT_TRUE(gameWindow->Frame());
    gameWindow->Shot(name);
}

}  // namespace tavern
