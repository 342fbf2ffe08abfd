// The won colony defence pays the star's gems with the star: both are in the same checkpoint, so an
// end of the game before the map starts loses neither.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>

#include "BattleSceneFixture.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/MainController.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/AnaliticConstants.h"
#include "game/services/ZandoltEngineFirebase.h"

namespace {

using game::MainController;
using Player = game::PlayerPrefsController;
using Prefs = engine::PlayerPrefs;

class MainControllerBattleEndsTest : public battletest::BattleSceneTest {};

TEST_F(MainControllerBattleEndsTest, TheThirdStarsGemsAreSavedWithTheStarBeforeTheMapStarts) {
    engine::GameObject* services = engine::GameObject::Create("Analytics");
    services->DontDestroyOnLoad();
    auto* analytics = services->AddComponent<game::ZandoltEngineFirebase>();
    LoadMainScene(game::WorldScreen::Defend);
    Player::CitiesConquered[30] = true;
    Player::CitiesStars[30] = 2;
    Player::playerGemsDirect(10);
    game::EnemyPrefsController::LevelIndex = 30;

    const std::string path = Prefs::FilePath();
    Prefs::Close();
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        Prefs::Open(path);
        Player::playTime = 30.0f;
        Main().WinWaveDefend();
        raise(SIGKILL);  // before the map's scene is built
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status));

    Prefs::Open(path);
    Player::LoadInitial(false);
    EXPECT_EQ(Player::CitiesStars[30], 3);
    EXPECT_EQ(Player::playerGems(), 13);

    // In this process the same handler tells the analytics what it paid.
    Player::CitiesStars[30] = 2;
    Main().WinWaveDefend();
    const auto& queued = analytics->flurryQueuedAnalitics;
    const auto earn =
        std::find_if(queued.begin(), queued.end(), [](const auto& e) { return e.eventName == "earnHard"; });
    ASSERT_NE(earn, queued.end());
    EXPECT_EQ(earn->parameters.at(0),
              (std::pair<std::string, std::string>{"hardEarnSource", "Defending Colony"}));
    EXPECT_EQ(earn->parameters.at(2).second, game::AnaliticConstants::GetRangeHard(3.0f));
}

}  // namespace
