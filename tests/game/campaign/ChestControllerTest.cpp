// Chests over the real main scene: the paid chest's cards are owned and saved with the charge, and the
// scene only turns them over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/ServiceLinks.h"
#include "game/campaign/cards/CardsController.h"
#include "game/campaign/cards/ChestController.h"
#include "game/campaign/cards/ChestUI.h"
#include "game/campaign/cards/UIStoreMenu.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UILayersController.h"

namespace {

using game::CardGrade;
using game::ChestGrade;
using game::ChestUI;
using Player = game::PlayerPrefsController;

// Runs chests in the real main scene with simulated steps of a thirtieth of a second, and records
// analytics events as name and second value for the tests to compare.
class ChestControllerTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        LoadMainScene();
        Play(1.1f);
        // Installed after the scene has loaded and played for 1.1 s, so events sent before that
        // are not recorded.
        game::ServiceLinks::sendCustomAnalitic = [this](const std::string& name,
                                                        const std::vector<std::string>&,
                                                        const std::vector<std::string>& values) {
            events.push_back(name + " " + (values.size() > 1 ? values[1] : ""));
        };
    }
    game::CardsController& Cards() const {
        return *game::ZandoltInjector::the().InjectInstance<game::CardsController>();
    }
    // Opens a chest as the store does and runs it until its reward window is up.
    ChestUI& OpenChest(ChestGrade grade) {
        // The cards are drawn, granted and saved before the chest opens. The opening receives the
        // finished result and has only to show it.
        const auto cards = game::ChestController::GrantChestCards(Cards(), grade);
        Player::SaveCards();
        EXPECT_TRUE(game::ChestController::OpenChest(grade, cards));
        // 60 steps are 2 s, which covers the 1.6 s with some room.
        Step(60);  // 0.4 s drop, 1.2 s to the window
        auto* reward = engine::FindObjectOfType<ChestUI>();
        if (!reward) throw std::runtime_error("the chest opened no reward window");
        return *reward;
    }
    static size_t Layers() {
        return static_cast<size_t>(engine::FindObjectOfType<game::UILayersController>()->currentLayerIndex());
    }

    std::vector<std::string> events;
};

TEST_F(ChestControllerTest, AChestPaidForKeepsItsCardsWhenTheGameDiesWhileItOpens) {
    Player::playerGemsDirect(15);
    // Saves the 15 gems first. Reading 0 after the restart then proves that the purchase saved its
    // own charge, rather than that nothing had ever been stored.
    Player::CheckpointSave();
    Step();
    auto* store = game::UIStoreMenu::Open(1, {}, {}).get();
    ASSERT_NE(store, nullptr);
    Step();
    store->BuyChest(1);
    EXPECT_EQ(Player::playerGems(), 0);
    ASSERT_EQ(Player::cardGradeArray, (std::vector<CardGrade>{CardGrade::Silver, CardGrade::Silver}));
    // A copy, because the effects are random and the static array is wiped before the comparison.
    const std::vector<game::CardEffect> effects = Player::cardEffectArray;
    EXPECT_EQ(events.front(), "buyChest Silver");
    Step(15);  // half a second into the drop, then the process is killed
    ASSERT_NE(engine::FindObjectOfType<game::ChestController>(), nullptr);
    // Stands in for a restart. The preferences are reopened and the statics reset before loading,
    // so the gems and cards checked afterwards have to come from storage and not from memory.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::OpenDefault();
    Player::ResetStatics();
    Player::LoadInitial(false);
    EXPECT_EQ(Player::playerGems(), 0);
    EXPECT_EQ(Player::cardEffectArray, effects);
    EXPECT_EQ(Player::cardGradeArray, (std::vector<CardGrade>{CardGrade::Silver, CardGrade::Silver}));
}

// Time scale is 0 while the reward window is up, yet the steps still turn the cards, so the turn
// runs on unscaled time.
TEST_F(ChestControllerTest, ACardTurnsOnlyOnceAndOnlyWhileTheOtherStands) {
    ChestUI& reward = OpenChest(ChestGrade::Gold);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    const size_t owned = Player::cardEffectArray.size();
    reward.PressCardFlip(0);
    reward.PressCardFlip(1);  // the left card is still turning
    EXPECT_FALSE(reward.flippedRight);
    EXPECT_EQ(engine::Time::timeScale(), 0.0f);
    Step(11);  // 0.37 s: the first half turn is over and the card shows
    // The card's back is hidden halfway, when the card stands edge-on, and the full half turn of
    // 180 degrees is reached by 22 steps.
    EXPECT_FALSE(reward.imageBackgroundCardLeft->gameObject().activeSelf());
    Step(11);
    EXPECT_NEAR(reward.transformCardLeft->transform().localEulerAngles().y, 180.0f, 0.5f);
    // If this press started another turn, the right card would refuse the next one, so the check
    // after it covers both.
    reward.PressCardFlip(0);  // already turned
    reward.PressCardFlip(1);
    EXPECT_TRUE(reward.flippedRight);
    EXPECT_EQ(Player::cardEffectArray.size(), owned);  // the turns draw nothing
    // One gain event for each of the two cards, and none added by turning them.
    EXPECT_EQ(events.size(), 2u);
    for (const std::string& event : events) EXPECT_EQ(event.rfind("gainCard Gold", 0), 0u) << event;
    for (CardGrade grade : Player::cardGradeArray) EXPECT_EQ(grade, CardGrade::Gold);
}

TEST_F(ChestControllerTest, BothLayersCloseFourSecondsOfRealTimeAfterTheSecondTap) {
    // A scale other than 1 shows two things: the closing delay does not follow game time, and the
    // scale in force before the chest is restored rather than set to 1.
    engine::Time::SetTimeScale(2.0f);
    ChestUI& reward = OpenChest(ChestGrade::Bronze);
    EXPECT_EQ(Layers(), 2u);
    reward.PressCardFlip(1);
    // 25 steps let the right card finish turning; a press on the left card before then would be
    // ignored.
    Step(25);
    reward.PressCardFlip(0);
    Step(115);  // 3.83 s
    EXPECT_NE(engine::FindObjectOfType<ChestUI>(), nullptr);
    // 115 and 6 steps make 121, or 4.03 s, so the two checks enclose the 4 s limit closely from
    // both sides.
    Step(6);
    EXPECT_EQ(engine::FindObjectOfType<ChestUI>(), nullptr);
    EXPECT_EQ(engine::FindObjectOfType<game::ChestController>(), nullptr);
    EXPECT_EQ(Layers(), 0u);
    EXPECT_EQ(engine::Time::timeScale(), 2.0f);
}

}  // namespace
