// The video offer between home waves over the real camp, with the desktop SDK answering the videos.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/text/Format.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/battle/MainController.h"
#include "game/campaign/economy/MoneyForVideo.h"
#include "game/campaign/economy/RewardAnimation.h"
#include "game/data/ConfigPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/DesktopVyrPlugin.h"
#include "game/publisher/PlayerPrefsManager.h"

namespace {

using game::MoneyForVideo;
using Player = game::PlayerPrefsController;

class MoneyForVideoTest : public battletest::BattleSceneTest {
  protected:
    void SetUp() override {
        BattleSceneTest::SetUp();
        LoadMainScene();
        Play(1.1f);
        engine::PlayerPrefs::SetInt("FinishTutoria", 1);
    }
    // The battle's offer step, as the developer's switch runs it.
    engine::Ref<MoneyForVideo> Offer() {
        // The battle's offer object is the parent canvas and the offer component sits below it, so
        // the search goes through the children. Without an offer the result is an empty reference.
        Main().ShowOfferVideo();
        Step();
        engine::GameObject* parent = Main().offerObject.get();
        return engine::Ref<MoneyForVideo>(parent ? parent->GetComponentInChildren<MoneyForVideo>() : nullptr);
    }
    // Runs 90 frames, enough for the desktop SDK to deliver its answer, including the repeated one
    // some tests ask for.
    void AnswerVideo() { Step(3 * 30); }
};

TEST_F(MoneyForVideoTest, OffersAlternateCoinsGemsCoinsAndTheCoinsAreTwiceTheWavesVideoIncome) {
    Player::playerWave(10);
    const std::string coins =
        engine::FormatNumber(2 * game::ConfigPrefsController::GetVideosIncome(10), "###,###,###");
    // Each call to the offer step brings the next kind, so the sequence depends on how many offers
    // this run has already made. The first button belongs to coins and the second to gems, and
    // just one of them is active at a time.
    for (bool gems : {false, true, false}) {
        engine::Ref<MoneyForVideo> offer = Offer();
        ASSERT_TRUE(offer);
        EXPECT_EQ(offer->coinOrGem, gems);
        EXPECT_EQ(offer->btns[0]->activeSelf(), !gems);
        EXPECT_EQ(offer->btns[1]->activeSelf(), gems);
        EXPECT_EQ(offer->textMoneyReward->text(), gems ? "20" : coins);
        Play(1.6f);
        // The slide has to end exactly on its target; a movement that merely came close would fail
        // this plain comparison.
        EXPECT_EQ(offer->mainTransform->anchoredPosition().y, offer->positionShown.y);
    }
}

TEST_F(MoneyForVideoTest, TheBattleSlidesTheOfferOutAndBackOnRealTime) {
    engine::Ref<MoneyForVideo> offer = Offer();
    ASSERT_TRUE(offer);
    Play(1.6f);
    // With the time scale at 0, a slide driven by game time would never move, so arriving at both
    // positions proves that it follows real time.
    engine::Time::SetTimeScale(0.0f);
    Main().HideOffer();
    Step(20);
    EXPECT_FLOAT_EQ(offer->mainTransform->anchoredPosition().y, offer->positionHidden.y);
    Main().ShowOffer();
    Step(50);
    EXPECT_FLOAT_EQ(offer->mainTransform->anchoredPosition().y, offer->positionShown.y);
}

TEST_F(MoneyForVideoTest, TheCoinVideoPaysOnceIsOnDiskAtOnceAndRestartsTheGame) {
    Player::playerWave(10);
    engine::Ref<MoneyForVideo> offer = Offer();
    ASSERT_TRUE(offer && !offer->coinOrGem);
    const int reward = MoneyForVideo::CoinReward();
    // The canvas is kept in its own reference, since the offer that points to it is destroyed
    // before the checks.
    engine::Ref<engine::GameObject> parent = offer->parentObject;
    // The SDK reports the same video twice, and the second report must not pay again.
    game::DesktopVyrPlugin::settings().video = game::DesktopVyrPlugin::VideoAnswer::Twice;
    // Both ways of holding the game, the zero time scale and the pause flag, are set so that the
    // end of the video has to undo each of them.
    engine::Time::SetTimeScale(0.0f);
    game::PlayerPrefsManager::isPause = true;
    const float before = Player::playerMoney();
    offer->ButtonPressPlayVideo();

    const std::string path = engine::PlayerPrefs::FilePath();
    // Nothing of this process is left to write: what the file holds after the child is the child's.
    engine::PlayerPrefs::Save();
    // The child gets a copy of the game with the video still unanswered. It receives the answer
    // and dies, while the coins in the parent's memory stay as they were.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        // The process dies right after the video's answer: the coins must already be on disk.
        Step(3 * 30);
        // SIGKILL cannot be caught and runs no destructors or exit handlers, so only what was
        // saved along with the payment can be in the file.
        raise(SIGKILL);
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // A child that failed earlier and exited normally would prove nothing, so its death by a
    // signal is required.
    ASSERT_TRUE(WIFSIGNALED(status));
    // The parent still holds the values from before the fork. Closing and opening the same path
    // makes it read what the child wrote.
    engine::PlayerPrefs::Close();
    engine::PlayerPrefs::Open(path);
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat("playerMoney"), before + static_cast<float>(reward));

    // The parent now plays the answer to the same video itself. Its balance in memory never saw
    // the child's payment, so one reward on top of the old balance is right.
    AnswerVideo();
    EXPECT_FLOAT_EQ(Player::playerMoney(), before + static_cast<float>(reward));
    EXPECT_FALSE(offer);
    EXPECT_FALSE(parent);
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 1.0f);
    EXPECT_FALSE(game::PlayerPrefsManager::isPause);
    EXPECT_NE(engine::FindObjectOfType<game::RewardAnimation>(), nullptr);
}

TEST_F(MoneyForVideoTest, TheGemVideoPays20OnceTakesItsCanvasAndLeavesTheTimeScale) {
    Offer();
    engine::Ref<MoneyForVideo> offer = Offer();  // the second offer of the run is for gems
    ASSERT_TRUE(offer && offer->coinOrGem);
    engine::Ref<engine::GameObject> parent = offer->parentObject;
    game::DesktopVyrPlugin::settings().video = game::DesktopVyrPlugin::VideoAnswer::Twice;
    engine::Time::SetTimeScale(0.0f);
    // 5 gems plus 20 make 25, although the button is pressed twice and the video is answered
    // twice; a second payment would make it 45.
    Player::playerGems(5);
    offer->GetGemsAds();
    offer->GetGemsAds();
    AnswerVideo();
    EXPECT_EQ(Player::playerGems(), 25);
    EXPECT_FALSE(offer);
    EXPECT_FALSE(parent) << "no empty canvas stays behind";
    // Unlike the coin video, the gem video leaves the time scale as it found it, here at 0.
    EXPECT_FLOAT_EQ(engine::Time::timeScale(), 0.0f);
}

}  // namespace
