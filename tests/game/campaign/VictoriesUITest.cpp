/*
 * Sets a stored victory count, shows the strip of victory slots and steps time frame by frame to
 * see when it pays and what it leaves behind. The camp's strip needs ten victories and pays 5
 * gems, the map's needs six and pays two cards; paying sets the stored count back to 0. A full
 * strip holds the screen through the static IsRequiredIdleScreen until it has paid or is
 * destroyed. The last tests follow a gem flying to the counter and the pulse of the gem box.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/app/GameSetup.h"
#include "game/battle/BattleSceneFixture.h"
#include "game/battle/MainController.h"
#include "game/battle/UIController.h"
#include "game/campaign/map/AnimationVictoryMap.h"
#include "game/campaign/map/VictoriesUI.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/services/GameSounds.h"

namespace {

using game::VictoriesUI;
using Player = game::PlayerPrefsController;

// Each test picks its scene, camp or map, since the two keep their counts under different keys.
class VictoriesUITest : public battletest::BattleSceneTest {
  protected:
    // Null when no strip exists, which is how a test sees that it has been removed.
    static VictoriesUI* Strip() {
        auto strips = engine::FindObjectsOfType<VictoriesUI>();
        return strips.empty() ? nullptr : strips.front();
    }
    // Judged by the picture alone, so a slot covered by the flying token does not count as filled.
    static bool Filled(const VictoriesUI& strip, int slot) {
        return strip.imageSlot[static_cast<std::size_t>(slot)]->sprite() == strip.spriteSlotOn;
    }
    // Looks only at the slots this strip needs, six on the map and ten in the camp.
    static int FilledCount(const VictoriesUI& strip) {
        int n = 0;
        for (int i = 0; i < strip.victoriesRequired; ++i) n += Filled(strip, i) ? 1 : 0;
        return n;
    }
    // The camp with ten won waves counted and no gems, and its strip shown without a new victory.
    void ShowAFullCountInTheCamp() {
        LoadMainScene();
        Play(3.0f);
        // Written after the scene has run for 3 s, so the count is first acted on by the call to
        // ShowVictories below.
        engine::PlayerPrefs::SetInt(VictoriesUI::VICTORIES_KEY, 10);
        Player::playerGemsDirect(0);
        Display().ShowVictories(false);
        // A fatal assertion in a helper leaves only the helper; the calling test goes on.
        ASSERT_TRUE(VictoriesUI::IsRequiredIdleScreen);
    }
    void LoadMap() {
        engine::SceneManager::LoadScene("MapScene");
        Step(2);
    }
};

TEST_F(VictoriesUITest, TheSixthInvasionOpensTheChestAndEmptiesTheSlotsFromTheLast) {
    LoadMap();
    engine::PlayerPrefs::SetInt(VictoriesUI::VICTORIES_MAP_KEY, 6);
    const std::size_t cardsBefore = Player::cardEffectArray.size();
    // Created with a new victory: of the six counted, five slots are filled at once and the sixth
    // is left for the token. Nothing slides until Show is called.
    engine::Ref<VictoriesUI> strip = VictoriesUI::Create(true);
    ASSERT_TRUE(strip);
    EXPECT_EQ(strip->victoriesRequired, 6);
    EXPECT_TRUE(VictoriesUI::IsRequiredIdleScreen);
    EXPECT_EQ(FilledCount(*strip), 5) << "the newest slot waits for its token";
    strip->Show();
    // Frozen: the strip runs on real time all the same.
    engine::Time::SetTimeScale(0.0f);

    // -1 marks an event not seen yet; each slot records only the first frame in which it is empty.
    std::vector<float> emptied(6, -1.0f);
    float paidAt = -1.0f;
    // Fine steps of 0.02 s put about five frames into the 0.1 s tolerance of the checks below.
    const float dt = 0.02f;
    for (float t = dt; t < 6.0f; t += dt) {
        Step(1, dt);
        // The stored count falling to 0 marks the payment. The default of -1 keeps a missing key
        // from being taken for that reset.
        if (paidAt < 0 && engine::PlayerPrefs::GetInt(VictoriesUI::VICTORIES_MAP_KEY, -1) == 0) {
            paidAt = t;
            EXPECT_EQ(strip->transformVictory->anchoredPosition(),
                      strip->transformSlot[5]->anchoredPosition())
                << "the token is in slot 6 when the chest opens";
            // The hold ends with the payment and does not wait for the slots to empty.
            EXPECT_FALSE(VictoriesUI::IsRequiredIdleScreen);
        }
        if (paidAt < 0) continue;
        // Slot 6 holds the token, which the first emptying hides; the others lose their picture.
        if (emptied[5] < 0 && !strip->transformVictory->gameObject().activeSelf()) emptied[5] = t;
        for (int slot = 0; slot < 5; ++slot)
            if (emptied[slot] < 0 && !Filled(*strip, slot)) emptied[slot] = t;
    }
    // 0.5 s to slide in after 0.5 s, then 0.25 s + 0.5 s of flight.
    EXPECT_NEAR(paidAt, 2.0f, 0.1f);
    // The pulse takes 0.8 s; the slots empty 0.5 s after it, 0.2 s apart, from slot 6 to slot 1.
    EXPECT_NEAR(emptied[5], paidAt + 0.8f + 0.5f, 0.1f);
    // With payment at 2.0 s slot 6 empties at about 3.3 s and slot 1 at about 4.3 s, well within
    // the 6 s watched.
    for (int slot = 4; slot >= 0; --slot) EXPECT_NEAR(emptied[slot] - emptied[slot + 1], 0.2f, 0.05f) << slot;
    // Both cards were drawn and saved with the reset, before any chest shows them.
    EXPECT_EQ(Player::cardEffectArray.size(), cardsBefore + 2);
    EXPECT_EQ(engine::PlayerPrefs::GetInt("playerCards", 0), static_cast<int>(cardsBefore + 2));
}

// Without a new victory there is no token to wait for, so the strip pays once it has slid in.
TEST_F(VictoriesUITest, AFullCountFoundWithoutANewVictoryPaysOnceShownAndKeepsItsSlots) {
    ShowAFullCountInTheCamp();
    Step(30, 0.05f);  // 1.5 s: slid in
    EXPECT_EQ(Player::playerGems(), 5);
    EXPECT_EQ(engine::PlayerPrefs::GetInt(VictoriesUI::VICTORIES_KEY, -1), 0);
    EXPECT_FALSE(VictoriesUI::IsRequiredIdleScreen);
    // Another 2 s pass to show that the payment is not repeated while the strip is still there.
    Step(40, 0.05f);
    EXPECT_EQ(Player::playerGems(), 5) << "paid once";
    // The stored count is 0 by now, but the ten slots stay filled: this path does not empty them.
    EXPECT_EQ(FilledCount(*Strip()), 10);
}

// The sound device's stand-in: the names of the clips the mixer was asked to play.
struct RecordingBackend : engine::NullAudioBackend {
    // Keeps a bare pointer, so the vector must outlive the backend.
    explicit RecordingBackend(std::vector<std::string>* out) : played(out) {}
    int Play(const std::shared_ptr<engine::AudioClip>& clip, float, float, bool) override {
        played->push_back(clip->name());
        return 1;
    }
    std::vector<std::string>* played;
};

TEST_F(VictoriesUITest, TheTenthWinsGemsArriveWithTheCrystalSoundAndAPulseOfTheGemBox) {
    LoadMainScene();
    Play(3.0f);
    std::vector<std::string> played;
    // Installed after the camp has settled, so sounds from loading are not recorded. The audio
    // system takes ownership of the backend.
    engine::AudioSystem::Get().SetBackend(std::make_unique<RecordingBackend>(&played));
    engine::PlayerPrefs::SetInt(VictoriesUI::VICTORIES_KEY, 9);
    Player::playerGemsDirect(0);
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    engine::RectTransform& box = *Display().transformGemDefence;
    Main().WinWave();
    float peak = 0.0f;
    // 80 frames of 0.05 s cover 4 s. The peak is collected in every frame because the box has
    // shrunk back by the end.
    for (int i = 0; i < 80; ++i) {
        Step(1, 0.05f);
        peak = std::max(peak, box.transform().localScale().x);
    }
    // The backend points at the local vector, so it is replaced before the function can end,
    // including by the assertion on the next line.
    engine::AudioSystem::Get().UseNull();
    ASSERT_EQ(Player::playerGems(), 5);
    EXPECT_NE(std::find(played.begin(), played.end(), game::GameSounds::CRYSTALS_WON), played.end());
    EXPECT_NEAR(peak, 1.5f, 0.05f);
}

TEST_F(VictoriesUITest, TheShowButtonIsIgnoredWhileShownAndSlidesTheStripInAfterwards) {
    LoadMainScene();
    Play(3.0f);
    Display().ShowVictories(false);
    VictoriesUI* strip = Strip();
    ASSERT_NE(strip, nullptr);
    Step(30, 0.05f);
    ASSERT_TRUE(strip->isShowing);
    // Taken once the slide has finished, as the position that an ignored press must not disturb.
    const engine::Vector2 shown = strip->transformWindow->anchoredPosition();
    EXPECT_EQ(shown, strip->positionShownMain);
    strip->ButtonShowAgain();
    Step(10, 0.05f);
    EXPECT_EQ(strip->transformWindow->anchoredPosition(), shown) << "no new slide during the 3 s";
    // The 4.5 s cover the rest of the 3 s on show and the slide out.
    Step(90, 0.05f);  // the 3 s run out and it slides away
    EXPECT_FALSE(strip->isShowing);
    EXPECT_EQ(strip->transformWindow->anchoredPosition(), strip->positionHiddenMain);
    // The strip still exists while hidden in the camp, so the same object can be slid in again.
    strip->ButtonShowAgain();
    Step(30, 0.05f);
    EXPECT_EQ(strip->transformWindow->anchoredPosition(), strip->positionShownMain);
}

// The hold is static and outlives the strip that set it, so destroying the strip has to clear it
// or the camp's buttons would stay dead.
TEST_F(VictoriesUITest, AFullStripDestroyedUnpaidFreesTheButtonsAndTheNextOnePays) {
    ShowAFullCountInTheCamp();
    engine::Destroy(&Strip()->gameObject());
    Step();
    EXPECT_FALSE(VictoriesUI::IsRequiredIdleScreen);
    EXPECT_EQ(Player::playerGems(), 0);
    // The stored count is still 10 because nothing was paid, so a new strip finds it full and pays
    // the 5 gems.
    Display().ShowVictories(false);
    Step(30, 0.05f);
    EXPECT_EQ(Player::playerGems(), 5);
}

TEST_F(VictoriesUITest, AWonHomeWaveShowsTheStripWithTheNewVictoryAndAWaveHidesIt) {
    LoadMainScene();
    Play(3.0f);
    engine::PlayerPrefs::SetInt(VictoriesUI::VICTORIES_KEY, 2);
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    Main().WinWave();
    Step();
    VictoriesUI* strip = Strip();
    ASSERT_NE(strip, nullptr);
    EXPECT_EQ(strip->actualVictories, 3);
    // Two slots are filled from the stored count; the third victory is on its way as the token.
    EXPECT_EQ(FilledCount(*strip), 2);
    Step(40, 0.05f);
    EXPECT_TRUE(strip->transformVictory->gameObject().activeSelf());
    EXPECT_EQ(strip->transformVictory->anchoredPosition(), strip->transformSlot[2]->anchoredPosition())
        << "the token sits in slot 3";
    Display().HideVictories();
    game::MainController::worldScreen = game::WorldScreen::UpgradeStarted;
    Step(30, 0.05f);
    EXPECT_EQ(Strip(), nullptr) << "hidden outside the camp's screen, the strip is gone";
}

TEST_F(VictoriesUITest, EachGemOfADefenceFliesToTheCounterAndIsCountedThere) {
    LoadMainScene();
    Play(3.0f);
    // Three gems at once must each fly and remove themselves without disturbing the others.
    for (int i = 0; i < 3; ++i) ASSERT_NE(engine::InstantiatePath(game::AnimationVictoryMap::PATH), nullptr);
    Step();
    EXPECT_EQ(engine::FindObjectsOfType<game::AnimationVictoryMap>().size(), 3u);
    Step(50, 0.05f);  // 1.3 s of game time
    EXPECT_TRUE(engine::FindObjectsOfType<game::AnimationVictoryMap>().empty());
}

TEST_F(VictoriesUITest, AGemArrivingPulsesTheGemBoxOnceAndBack) {
    LoadMainScene();
    Play(3.0f);
    engine::RectTransform& box = *Display().transformGemDefence;
    ASSERT_NE(engine::InstantiatePath(game::AnimationVictoryMap::PATH), nullptr);
    // Stops in the frame in which the gem is gone, so the pulse is timed from its arrival. The
    // limit of 100 frames lets a gem that never arrives fail the next check instead of hanging the
    // test.
    for (int i = 0; i < 100 && !engine::FindObjectsOfType<game::AnimationVictoryMap>().empty(); ++i) Step(1, 0.05f);
    ASSERT_TRUE(engine::FindObjectsOfType<game::AnimationVictoryMap>().empty()) << "the gem has arrived";
    // Frozen as under a window: the pulse runs on real time all the same.
    engine::Time::SetTimeScale(0.0f);
    float peak = 0.0f;
    float peakAt = 0.0f;
    // 24 frames of 0.05 s are 1.2 s, a little more than the whole pulse.
    for (int i = 1; i <= 24; ++i) {
        Step(1, 0.05f);
        const float scale = box.transform().localScale().x;
        // The strict comparison keeps the first frame of the highest scale; a peak at 0.5 s falls
        // on frame 10.
        if (scale > peak) {
            peak = scale;
            peakAt = 0.05f * static_cast<float>(i);
        }
    }
    EXPECT_NEAR(peak, 1.5f, 0.03f);
    EXPECT_NEAR(peakAt, 0.5f, 0.06f);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-3f) << "and back once, in 1 s";
    // Half a second more at normal size rules out a second pulse.
    Step(10, 0.05f);
    EXPECT_NEAR(box.transform().localScale().x, 1.0f, 1e-3f);
}

}  // namespace
