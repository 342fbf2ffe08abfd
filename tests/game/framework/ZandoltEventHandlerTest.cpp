/*
 * Checks which analytics event a hub component sends and how its static signals behave. The
 * fixture points the analytics link at a lambda that appends each call to a vector, so a test
 * stores some player values, dispatches the main-scene signal and then reads what was sent. The
 * signals are static and need no hub, so the second test uses them without creating one and
 * empties them through the reset.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/prefs/PlayerPrefs.h"
#include "game/app/ServiceLinks.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltEventHandler.h"
#include "game/framework/ZandoltInjector.h"
#include "support/GameTest.h"

namespace game {
namespace {

struct SentEvent {
    std::string name;
    std::vector<std::string> names;
    std::vector<std::string> values;
};

class ZandoltEventHandlerTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        // The lambda holds the fixture's this pointer, so the link must not be called once the
        // fixture is gone.
        ServiceLinks::sendCustomAnalitic = [this](const std::string& name,
                                                  const std::vector<std::string>& names,
                                                  const std::vector<std::string>& values) {
            sent.push_back({name, names, values});
        };
    }
    std::vector<SentEvent> sent;
};

TEST_F(ZandoltEventHandlerTest, SendsGameStartedOnceAtTheFirstMainSceneStartAfterItsCreation) {
    PlayerPrefsController::playerMoneyDirect(1234.5f);
    PlayerPrefsController::playerGemsDirect(12);
    PlayerPrefsController::_playerWave = 7;
    auto* hub = engine::GameObject::Create("Hub")->AddComponent<ZandoltEventHandler>();
    // Nothing here registers the hub by hand: adding the component is enough for the injector to
    // find it by class.
    EXPECT_EQ(ZandoltInjector::the().InjectInstance<ZandoltEventHandler>(),
              engine::Ref<ZandoltEventHandler>(hub));
    Step();
    EXPECT_TRUE(sent.empty());  // its start does nothing

    // The second dispatch must add nothing, because a hub sends its event at most once.
    ZandoltEventHandler::mainSceneStart.Dispatch();
    ZandoltEventHandler::mainSceneStart.Dispatch();
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].name, "gameStarted");
    EXPECT_EQ(sent[0].names, (std::vector<std::string>{"playerSoft", "playerHard", "currentWave",
                                                       "conqueredCities", "bankLevel"}));
    // No bank level stored: -1; the capital always counts as conquered.
    EXPECT_EQ(sent[0].values, (std::vector<std::string>{"1234.5", "12", "7", "1", "-1"}));

    // A new hub object (its scene loaded again) sends it again at the next main-scene start.
    engine::PlayerPrefs::SetInt("bankLvl", 4);
    // The first hub still exists but has used up its one send, so one dispatch takes the count
    // from 1 to 2, not 3.
    engine::GameObject::Create("Hub again")->AddComponent<ZandoltEventHandler>();
    ZandoltEventHandler::mainSceneStart.Dispatch();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[1].values.back(), "4");
}

TEST_F(ZandoltEventHandlerTest, TheSignalsOutliveTheHubAndAreEmptiedByTheReset) {
    int kills = 0;
    float gained = 0.0f;
    // Kept in a variable because HasCallback needs an equal callback to look for later.
    auto countKill = engine::Callback<>::Lambda([&] { ++kills; });
    ZandoltEventHandler::onEnemyKill.AddCallback(countKill);
    ZandoltEventHandler::onMoneyGained.AddCallback(
        engine::Callback<float>::Lambda([&](float v) { gained += v; }));
    ZandoltEventHandler::onEnemyKill.Dispatch();
    ZandoltEventHandler::onMoneyGained.Dispatch(50.0f);
    EXPECT_EQ(kills, 1);
    EXPECT_EQ(gained, 50.0f);
    EXPECT_TRUE(ZandoltEventHandler::onEnemyKill.HasCallback(countKill));

    // The lambdas refer to locals of this test, so they have to leave the static signals before it
    // returns.
    ZandoltEventHandler::ResetStatics();
    EXPECT_EQ(ZandoltEventHandler::onEnemyKill.Count(), 0);
    EXPECT_EQ(ZandoltEventHandler::onMoneyGained.Count(), 0);
}

}  // namespace
}  // namespace game
