/*
 * Checks the tavern window against the state of the quest behind it: which parts show, how a claim
 * pays and animates, and how the window closes or leads to the mini-game. Most tests open the
 * camp, bring the tavern to a stage through the fixture or by storing counters, and only then open
 * the window, which shows the stage it finds. Claims go through the button's own click event.
 * Timed effects are followed in frames of 0.05 s, so the expected values are tied to the seconds
 * run before them.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <ostream>
#include <string>

#include "TavernSceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/campaign/economy/AnimationCrystalIAP.h"
#include "game/campaign/tavern/TavernController.h"
#include "game/campaign/tavern/TavernUIController.h"
#include "game/campaign/tavern/TavernUIIcon.h"
#include "game/campaign/upgrades/UIUnlockCharacter.h"
#include "game/challenge/conditions/AbstractChallengeCondition.h"
#include "game/challenge/minigame/ChallengeWaveConfig.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/framework/ZandoltTimeUtils.h"
#include "game/services/MusicController.h"
#include "game/ui/UILayersController.h"

namespace tavern {
namespace {

using game::TavernController;
using game::TavernUIController;
using T = TavernController;

// An empty reference counts as not shown, and so does an active object under an inactive parent.
bool Shown(const engine::Ref<engine::GameObject>& object) {
    return object && object->activeInHierarchy();
}

int Crystals() {
    return static_cast<int>(engine::FindObjectsOfType<game::AnimationCrystalIAP>().size());
}

// Counts direct children by name, so other children of the bar do not matter.
int Separators(engine::GameObject& bar) {
    int n = 0;
    for (engine::Transform* child : bar.transform().children())
        if (child->gameObject().name() == "ProgressBarSeparator") ++n;
    return n;
}

class TavernUIControllerTest : public TavernSceneTest {};

struct WindowState {
    const char* name;
    // Runs after the camp is open and before the window is, so the window meets the finished
    // state.
    std::function<void(TavernSceneTest&)> arrange;
    // The expected visibility of five parts, in the order in which the test checks them.
    bool play, claim, notification, questBar, description;
};
void PrintTo(const WindowState& s, std::ostream* os) {
    *os << s.name;
}

class TavernWindowStates : public TavernSceneTest, public ::testing::WithParamInterface<WindowState> {};

TEST_P(TavernWindowStates, EachStateShowsItsOwnButtons) {
    OpenCamp();
    ASSERT_TRUE(Tavern().challengeSelected) << "the first quest comes with the tavern";
    // The state must be arranged before OpenWindow, because the window is checked as it opened,
    // with no later refresh.
    GetParam().arrange(*this);
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    const WindowState& s = GetParam();
    EXPECT_EQ(Shown(window->playButton), s.play);
    EXPECT_EQ(Shown(window->claimButtonParentObject), s.claim);
    EXPECT_EQ(Shown(window->notificationObject), s.notification);
    EXPECT_EQ(Shown(window->challengeProgressBar), s.questBar);
    EXPECT_EQ(Shown(window->descriptionSection), s.description);
    // The default is 1, so a key that was never written fails the check instead of passing as 0.
    EXPECT_EQ(engine::PlayerPrefs::GetInt(T::moveToIconKey, 1), 0)
        << "opening the window is the look the camera move asked for";
}

// Each state repeats the steps of the one before and adds one: meet the quest, win the mini-game,
// claim the reward.
const WindowState kStates[] = {
    {"in_progress", [](TavernSceneTest&) {}, false, false, false, true, true},
    {"condition_met", [](TavernSceneTest& t) { t.MeetQuest(); }, true, false, false, false, false},
    {"won",
     [](TavernSceneTest& t) {
         t.MeetQuest();
         TavernSceneTest::WinMiniGame();
     },
     false, true, false, false, false},
    {"waiting",
     [](TavernSceneTest& t) {
         t.MeetQuest();
         TavernSceneTest::WinMiniGame();
         t.Tavern().ClaimReward();
     },
     false, false, true, false, true},
};
INSTANTIATE_TEST_SUITE_P(FourStates, TavernWindowStates, ::testing::ValuesIn(kStates),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TavernUIControllerTest, AGemClaimShakesTheChestAndDropsTheGemsAfterThreeQuartersOfASecond) {
    OpenCamp();
    MeetQuest();
    WinMiniGame();
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    const int gems = game::PlayerPrefsController::playerGems();
    window->claimRewardButton->onClick.Invoke();
    EXPECT_EQ(game::PlayerPrefsController::playerGems(), gems + 1) << "quest 1 of week 1 pays 1 gem";
    // The button is locked by the first click, so one reward cannot be claimed twice.
    EXPECT_FALSE(window->claimRewardButton->IsInteractable());
    EXPECT_TRUE(window->animatedChest);
    // 0.7 s is still before the drop at 0.75 s, and the 0.1 s that follows passes it.
    Real(0.7f);
    EXPECT_EQ(Crystals(), 0);
    Real(0.1f);
    EXPECT_EQ(Crystals(), 1);
    // The week bar then runs from the day claimed to the next, on real time, the game frozen or not.
    engine::Time::SetTimeScale(0.0f);
    // The bar goes to 0.2, one day of five, in about two seconds, so after one second it is near
    // 0.1. The tolerance allows for the frame in which it started.
    Real(1.0f);
    EXPECT_NEAR(window->weeklyProgressBarFill->fillAmount(), 0.1f, 0.03f);
    // 2.1 s in all is just past the end of the run, so the value is now exact to 1e-4.
    Real(1.1f);
    EXPECT_NEAR(window->weeklyProgressBarFill->fillAmount(), 0.2f, 1e-4f);
    engine::Time::SetTimeScale(1.0f);
}

TEST_F(TavernUIControllerTest, TheClaimButtonBreathesWhileTheRewardWaits) {
    OpenCamp();
    MeetQuest();
    WinMiniGame();
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window && window->claimRewardButton->gameObject().activeInHierarchy());
    float largest = 0.0f;
    // The frame of the peak is not known in advance, so 0.6 s is sampled and the largest scale
    // kept: 10% above normal size.
    for (int i = 0; i < 12; ++i) {
        Step(1, 0.05f);
        largest = std::max(largest, window->claimRewardButton->transform().localScale().x);
    }
    EXPECT_NEAR(largest, 1.1f, 0.01f);
}

TEST_F(TavernUIControllerTest, TheFifthClaimShowsTheHeroAtOnceAndEmptiesTheWeekBar) {
    OpenCamp();
    // Four days are already claimed, so the claim below is the fifth and completes the week.
    T::dailiesCompleted(4);
    T::challengesCompleted(4);
    MeetQuest();
    WinMiniGame();
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->heroSilhoutteImage->sprite(), window->heroSilhoutte[0]);
    window->claimRewardButton->onClick.Invoke();
    Step();
    EXPECT_EQ(engine::FindObjectsOfType<game::UIUnlockCharacter>().size(), 1u) << "the hero shows at once";
    EXPECT_EQ(Crystals(), 0);
    // The week's reward is the hero and not gems, which is why no crystal may appear.
    EXPECT_EQ(window->unlockedHeroIndex, 5);
    EXPECT_EQ(T::weekliesCompleted(), 1);
    EXPECT_EQ(window->heroSilhoutteImage->sprite(), window->heroSilhoutte[1]) << "next week's hero";
    // From -0.2 to 0: the bar shows empty all the way.
    for (int i = 0; i < 5; ++i) {
        Real(0.5f);
        EXPECT_EQ(window->weeklyProgressBarFill->fillAmount(), 0.0f);
    }
}

TEST_F(TavernUIControllerTest, TheFifteenthClaimClosesTheWindowLastAndLeavesNothingRunningOnIt) {
    OpenCamp();
    // Two full weeks and four days are 2 x 5 + 4 = 14 claims, so the next one is the fifteenth and
    // last.
    T::weekliesCompleted(2);
    T::dailiesCompleted(4);
    MeetQuest();
    WinMiniGame();
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    // The reference turns empty when the object is destroyed, which shows that the window has
    // gone. The plain `window` pointer must not be used after that.
    engine::Ref<engine::GameObject> object(&window->gameObject());
    // Counted before the click, so any tween the claim started and left behind would raise the
    // later count.
    const size_t tweens = engine::Tweens::ActiveCount();
    window->claimRewardButton->onClick.Invoke();
    // Checked before any step: the hero must appear within the click itself, while the window is
    // still closing.
    EXPECT_EQ(engine::FindObjectsOfType<game::UIUnlockCharacter>().size(), 1u);
    EXPECT_FALSE(T::CheckCondition());
    Step();
    EXPECT_FALSE(object) << "the window closed itself";
    EXPECT_EQ(Window(), nullptr);
    EXPECT_LE(engine::Tweens::ActiveCount(), tweens);
    EXPECT_FALSE(Sign().tavernIcon->activeSelf()) << "the closed tavern's sign is hidden";
    // Three more seconds give anything still aimed at the destroyed window the time to run and
    // fail here.
    Real(3.0f);
}

TEST_F(TavernUIControllerTest, SeparatorsMarkTwoToTenParts) {
    OpenCamp();
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    engine::GameObject& bar = window->challengeProgressFill->gameObject();
    struct Case {
        int parts, separators;
    };
    // From 2 to 10 parts there is one separator fewer than parts. 1 and 11 lie just outside that
    // range and get none.
    for (Case c : {Case{1, 0}, Case{2, 1}, Case{5, 4}, Case{10, 9}, Case{11, 0}}) {
        window->SetProgressBarSeparators(bar, c.parts);
        // The same bar is reused, so separators of the previous case must be gone by the count: 5
        // parts after 2 give 4, not 5.
        Step();
        EXPECT_EQ(Separators(bar), c.separators) << c.parts << " parts";
    }
    EXPECT_EQ(Separators(window->weeklyProgressBarFill->gameObject()), 4) << "the week's five days";
}

TEST_F(TavernUIControllerTest, TheFlagNamesTheWavesPeopleAndHidesWithoutItsData) {
    OpenCamp();
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    auto wave = engine::Resources::LoadAsset<game::ChallengeWaveConfig>(
        std::string(game::ChallengeWaveConfig::WAVE_CONFIGURATION_PREFIX) + "0");
    ASSERT_TRUE(wave);
    EXPECT_TRUE(window->factionFlagImage->gameObject().activeSelf());
    // Factions count from 1 and the sprites from 0, hence the - 1.
    EXPECT_EQ(window->factionFlagImage->sprite(),
              window->factionFlagSprite[static_cast<int>(wave->faction) - 1]);
    // Registers a loader that returns null for wave 3. Storing three claimed days then makes the
    // window ask for that wave, and SetFactionFlag must hide the flag.
    engine::Resources::RegisterAsset(std::string(game::ChallengeWaveConfig::WAVE_CONFIGURATION_PREFIX) + "3",
                                     []() -> std::shared_ptr<engine::Asset> { return nullptr; });
    T::dailiesCompleted(3);
    window->SetFactionFlag();
    EXPECT_FALSE(window->factionFlagImage->gameObject().activeSelf());
}

TEST_F(TavernUIControllerTest, TheBackKeyClosesTheWindowAndTheSignGlowsAgain) {
    OpenCamp();
    T::hasNewMission(1);
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(T::hasNewMission(), 0);
    EXPECT_FALSE(Sign().glowImage->enabled()) << "no glow while the window is open";
    // Goes through the layers controller, as the key does in the game, and not straight to the
    // window's close method.
    game::ZandoltInjector::the().InjectInstance<game::UILayersController>()->RouteBackKey();
    Step();
    EXPECT_EQ(Window(), nullptr);
    // The sign must let go of the closed window.
    EXPECT_FALSE(Sign().tavernWindow);
}

TEST_F(TavernUIControllerTest, WaitingShowsTheCountdownEachFrame) {
    OpenCamp();
    MeetQuest();
    WinMiniGame();
    // The claim starts the daily timer, and the window is opened after it, so its text is the
    // countdown.
    Tavern().ClaimReward();
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    EXPECT_EQ(window->challengeText->text(), "23:59:59");
    Step(2, 1.0f);
    const float remaining = Tavern().tavernTimer->currentValue();
    // Two steps of one second have passed. The margin of 1.5 s proves that the timer runs without
    // asking for an exact value.
    EXPECT_LT(remaining, game::TavernController::dailyTimerLength - 1.5f);
    // The text is compared with the timer's value at this moment, so a text that was not refreshed
    // in the last frame would differ.
    EXPECT_EQ(window->challengeText->text(), game::ZandoltTimeUtils::GetFormattedSecondsAsClock(remaining));
}

#if CASTRA_DEV_TOOLS
TEST_F(TavernUIControllerTest, TheDeveloperKeyMarksAMetQuestsMiniGameWon) {
    OpenCamp();
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    engine::Input::PushKey(engine::KeyCode::W, true);
    Step();
    // Released before the quest is met, so that the second push counts as a new press.
    engine::Input::PushKey(engine::KeyCode::W, false);
    EXPECT_EQ(T::hasWonDaily(), 0) << "only once the quest is met";
    MeetQuest();
    engine::Input::PushKey(engine::KeyCode::W, true);
    Step();
    engine::Input::PushKey(engine::KeyCode::W, false);
    // The key has the same effect as WinMiniGame: the day is won and one more challenge is
    // counted. The open window shows the claim button without being reopened.
    EXPECT_EQ(T::hasWonDaily(), 1);
    EXPECT_EQ(T::challengesCompleted(), 1);
    EXPECT_TRUE(Shown(window->claimButtonParentObject));
}
#endif

TEST_F(TavernUIControllerTest, PlayLoadsTheMiniGameWithItsMusic) {
    OpenCamp();
    MeetQuest();
    TavernUIController* window = OpenWindow();
    ASSERT_TRUE(window);
    window->PlayButton();
    auto music = game::ZandoltInjector::the().InjectInstance<game::MusicController>();
    ASSERT_TRUE(music);
    // The track is chosen at the press, before the scene changes, so the player already knows what
    // to play next.
    EXPECT_EQ(music->nextTrackIndex, game::MusicController::CHALLENGE_INDEX);
    Real(1.0f);
    EXPECT_EQ(engine::SceneManager::GetActiveScene().name, TavernUIController::MINI_GAME_SCENE);
    // The camp's player went on into the mini-game: its track is the one heard there.
    Real(4.0f);
    // The reference was taken in the camp. That it still holds after the change of scene shows
    // that the same player went along.
    ASSERT_TRUE(music) << "the camp's music player outlives the camp";
    ASSERT_TRUE(music->audioSource->clip);
    EXPECT_EQ(music->audioSource->clip->name(), "Music/Challenge");
    EXPECT_TRUE(music->audioSource->isPlaying());
}

}  // namespace
}  // namespace tavern
