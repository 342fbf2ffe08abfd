/*
 * Follows the volume and the track of the music player through game time. Player() builds it, the
 * tests change the world screen, the music setting or the track, and Seconds() advances frames of
 * 0.1 s so that each fade can be worked out as speed times time. The world screen and the music
 * setting are static values outside the player: some tests set them before it is built, and later
 * changes are passed on through SetStatus. A track change first fades the old clip to silence,
 * then swaps it and fades in the new one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <ostream>
#include <string>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/time/Time.h"
#include "game/battle/MainController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/scenes/ScenePlayers.h"
#include "game/services/GameSounds.h"
#include "game/services/MusicController.h"
#include "game/services/SoundPool.h"
#include "support/GameTest.h"

namespace {

using game::MainController;
using game::MusicController;
using game::PlayerPrefsController;
using game::WorldScreen;

class MusicControllerTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterAudioResources();
    }
    // The scene's music player as the scenes make it.
    MusicController& Player() {
        // Also fills the music pointer, which volume() and clipName() use unchecked, so a test
        // must call Player() before either.
        engine::GameObject* g = engine::InstantiatePath(MusicController::MUSIC_PLAYER_PATH);
        EXPECT_TRUE(g);
        music = g->GetComponent<MusicController>();
        return *music;
    }
    float volume() const { return music->audioSource->volume; }
    const std::string& clipName() const { return music->audioSource->clip->name(); }
    // Seconds of game time in tenths.
    void Seconds(float s) { Step(static_cast<int>(s * 10 + 0.5f), 0.1f); }

    MusicController* music = nullptr;
};

TEST_F(MusicControllerTest, StartsSilentOnTheCampTrackFadesInAndRegisters) {
    MusicController& m = Player();
    EXPECT_EQ(game::ZandoltInjector::the().InjectInstance<MusicController>().get(), &m);
    ASSERT_TRUE(m.soundPool);
    ASSERT_EQ(m.soundPool->audios.size(), 6u);
    EXPECT_EQ(clipName(), "Music/Camp");
    EXPECT_TRUE(m.audioSource->isPlaying());
    EXPECT_TRUE(m.audioSource->loop);
    EXPECT_EQ(volume(), 0.0f);
    // At 0.5 per second the first second ends at 0.5; the next would reach 1.0 but stops at the
    // target.
    Seconds(1);
    EXPECT_NEAR(volume(), 0.5f, 1e-4f);
    Seconds(1);
    EXPECT_NEAR(volume(), 0.765f, 1e-4f);  // 0.85 x 1 x 0.9, not passed
    Seconds(1);
    EXPECT_NEAR(volume(), 0.765f, 1e-4f);
}

// The level a world screen fades to and the volume gained per second on the way.
struct ScreenLevel {
    const char* name;
    WorldScreen screen;
    float target;
    float speed;
};
void PrintTo(const ScreenLevel& c, std::ostream* os) {
    *os << c.name;
}
class MusicScreenLevels : public MusicControllerTest, public testing::WithParamInterface<ScreenLevel> {};

TEST_P(MusicScreenLevels, EachWorldScreenHasItsLevelAndFadeSpeed) {
    // Set before the player is built, so its very first target already belongs to this screen.
    MainController::worldScreen = GetParam().screen;
    MusicController& m = Player();
    EXPECT_NEAR(m.volumeTarget, GetParam().target, 1e-5f);
    EXPECT_EQ(m.fadeSpeed, GetParam().speed);
    Seconds(1);
    // The fade starts from silence, so after one second the volume equals the speed, unless the
    // target is lower. Attack gives min(0.765, 0.2) = 0.2, and Upgrade min(0.765, 0.5) = 0.5.
    EXPECT_NEAR(volume(), std::min(GetParam().target, GetParam().speed), 1e-4f);
}

INSTANTIATE_TEST_SUITE_P(
    Screens, MusicScreenLevels,
    testing::Values(ScreenLevel{"Upgrade", WorldScreen::Upgrade, 0.765f, 0.5f},
                    ScreenLevel{"UpgradeStarted", WorldScreen::UpgradeStarted, 0.765f, 0.5f},
                    ScreenLevel{"Attack", WorldScreen::Attack, 0.765f, 0.2f},
                    ScreenLevel{"AttackStarted", WorldScreen::AttackStarted, 0.585f, 0.5f},
                    ScreenLevel{"Defend", WorldScreen::Defend, 0.765f, 0.5f},
                    ScreenLevel{"DefendStarted", WorldScreen::DefendStarted, 0.585f, 0.5f}),
    [](const testing::TestParamInfo<ScreenLevel>& info) { return std::string(info.param.name); });

TEST_F(MusicControllerTest, AScreenChangeFadesTowardsTheNewLevelWithoutPassingIt) {
    MainController::worldScreen = WorldScreen::UpgradeStarted;
    MusicController& m = Player();
    Seconds(2);
    EXPECT_NEAR(volume(), 0.765f, 1e-4f);
    MainController::worldScreen = WorldScreen::AttackStarted;
    // Changing the static screen value is not enough here; SetStatus makes the player take up the
    // new level, and with these arguments it fades instead of jumping.
    m.SetStatus(false, false);
    Seconds(0.2f);
    // Two steps at 0.5 per second take off 0.1. Another full second would lead to 0.165 if the
    // fade did not stop at 0.585.
    EXPECT_NEAR(volume(), 0.665f, 1e-4f);
    Seconds(1);
    EXPECT_NEAR(volume(), 0.585f, 1e-4f);
}

// One requested track with its level factor, the speed at which the old track must fade out and
// the level the new one must reach.
struct TrackChange {
    const char* name;
    int track;
    float factor;
    const char* clip;
    float fadeOut;     // volume per second
    float nextTarget;  // the level the next track fades in to
};
void PrintTo(const TrackChange& c, std::ostream* os) {
    *os << c.name;
}
class MusicTrackChanges : public MusicControllerTest, public testing::WithParamInterface<TrackChange> {};

TEST_P(MusicTrackChanges, FadeOutThenTheNextTrackStartsAndFadesIn) {
    const TrackChange& c = GetParam();
    MusicController& m = Player();
    Seconds(2);
    ASSERT_NEAR(volume(), 0.765f, 1e-4f);
    // The request only begins the fade-out; the clip stays the same until the volume has reached
    // zero, as the checks one second later show.
    m.ChangeTrack(c.track, c.factor);
    EXPECT_TRUE(m.isChangingTrack());
    EXPECT_EQ(m.fadeSpeed, c.fadeOut);
    Seconds(1);
    EXPECT_NEAR(volume(), 0.765f - c.fadeOut, 1e-4f);
    EXPECT_EQ(clipName(), "Music/Camp");
    // 0.765 / fadeOut is the length of the whole fade-out, and one second of it has already
    // passed, so the swap is certain to have happened. For the slow case this means 5.1 s after
    // the first second.
    Seconds(0.765f / c.fadeOut);
    EXPECT_FALSE(m.isChangingTrack());
    EXPECT_EQ(m.currentTrackIndex, c.track);
    EXPECT_EQ(clipName(), c.clip);
    EXPECT_TRUE(m.audioSource->isPlaying());
    EXPECT_NEAR(m.volumeTarget, c.nextTarget, 1e-5f);
    // Long enough for the highest target at 0.5 per second. The slow case also shows that the
    // fade-in has its own speed: at 0.15 per second, the roughly 4 s since the swap would give
    // only about 0.6, short of 0.765.
    Seconds(3);
    EXPECT_NEAR(volume(), c.nextTarget, 1e-4f);
}

// With a factor of -1 the new track ends at the screen's usual 0.765. A factor of 1.1 takes the
// place of 0.85 in the product: 1.1 x 0.9 = 0.99.
INSTANTIATE_TEST_SUITE_P(
    Tracks, MusicTrackChanges,
    testing::Values(TrackChange{"PreInvasionFadesOutSlowly", MusicController::PRE_INVASION_INDEX, -1,
                                "Music/PreInvasion", 0.15f, 0.765f},
                    TrackChange{"WaveFadesOutAtTheScreenSpeed", MusicController::WAVE_INDEX, -1, "Music/Wave",
                                0.5f, 0.765f},
                    TrackChange{"ChallengeAtItsOwnLevel", MusicController::CHALLENGE_INDEX, 1.1f,
                                "Music/Challenge", 0.5f, 0.99f}),
    [](const testing::TestParamInfo<TrackChange>& info) { return std::string(info.param.name); });

// Composing a track takes a frame tens of milliseconds: the player hands all six to the sound maker
// as it is built, no frame composes one, and each plays once it is made.
TEST_F(MusicControllerTest, TheTracksAreComposedAwayFromTheFramesAndEachPlaysOnceMade) {
    MusicController& m = Player();
    ASSERT_EQ(m.soundPool->audios.size(), 6u);
    // The sound thread runs below the frames' priority: on a busy machine, in a sanitizer build, the six
    // tracks take a good while.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(100);
    // One deadline covers all the clips. Running out of time ends the waiting, and the check on
    // made() then fails with the clip's name.
    for (const auto& clip : m.soundPool->audios) {
        while (!clip->made() && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        EXPECT_TRUE(clip->made()) << clip->name();
    }
    Seconds(1);
    EXPECT_TRUE(m.audioSource->isPlaying());
    // The play position must have moved along with the second just stepped, which shows that the
    // track really runs.
    EXPECT_GT(m.audioSource->time(), 0.8f);
    const auto map = m.soundPool->audios[MusicController::MAP_INDEX];
    m.ChangeTrack(MusicController::MAP_INDEX);
    // The fade-out from at most 0.765 at 0.5 per second takes about 1.5 s, so the map track is in
    // place after 3 s.
    Seconds(3);
    ASSERT_EQ(clipName(), "Music/Map");
    EXPECT_GT(map->length(), 8.0f);
    EXPECT_EQ(game::GameSounds::Clip("Music/Map"), map);  // kept, not made again
}

TEST_F(MusicControllerTest, WithMusicOffATrackChangeWaitsUntilMusicIsOn) {
    // Switched off before the player is built, so its target is zero from the start.
    PlayerPrefsController::isMusic = false;
    MusicController& m = Player();
    EXPECT_EQ(m.volumeTarget, 0.0f);
    m.ChangeTrack(MusicController::MAP_INDEX);
    // The volume is already zero, yet the pending change must not go through while music is off,
    // however long the wait.
    Seconds(5);
    EXPECT_EQ(volume(), 0.0f);
    EXPECT_EQ(m.currentTrackIndex, 0);
    EXPECT_EQ(clipName(), "Music/Camp");

    // The pause window's switch: the camp's track comes back at its level, then fades out into the
    // map's.
    PlayerPrefsController::isMusic = true;
    // The first argument makes the volume jump straight to its level instead of fading.
    m.SetStatus(true, false);
    EXPECT_NEAR(volume(), 0.765f, 1e-5f);
    Seconds(1.5f);
    EXPECT_EQ(m.currentTrackIndex, 0);
    // 15 steps at 0.5 per second take 0.75 from 0.765 and leave 0.015, so the old track is still
    // on; the next step reaches zero and brings the swap.
    EXPECT_NEAR(volume(), 0.015f, 1e-4f);
    Seconds(0.1f);
    EXPECT_EQ(m.currentTrackIndex, MusicController::MAP_INDEX);
    EXPECT_EQ(clipName(), "Music/Map");
    Seconds(2);
    EXPECT_NEAR(volume(), 0.765f, 1e-4f);
}

TEST_F(MusicControllerTest, TurningMusicOnDuringAWaveJumpsToItsLevelAndOffSilencesIt) {
    MainController::worldScreen = WorldScreen::UpgradeStarted;
    PlayerPrefsController::isMusic = false;
    MusicController& m = Player();
    Seconds(1);
    PlayerPrefsController::isMusic = true;
    m.SetStatus(true, false);
    EXPECT_NEAR(volume(), 0.765f, 1e-5f);  // 0.85 x 1 x 0.9 at once
    PlayerPrefsController::isMusic = false;
    m.SetStatus(true, false);
    EXPECT_EQ(m.volumeTarget, 0.0f);
    // Switching off sets the target at once, but the volume itself falls to zero only in the next
    // frame.
    Step();
    EXPECT_EQ(volume(), 0.0f);
}

TEST_F(MusicControllerTest, FadesHaltWhileTheGameIsFrozen) {
    Player();
    Seconds(0.4f);
    const float before = volume();
    // Frames still run at time scale 0, but no scaled time passes, so the fade cannot advance.
    engine::Time::SetTimeScale(0);
    Seconds(2);
    EXPECT_EQ(volume(), before);
    engine::Time::SetTimeScale(1);
    // Two steps at 0.5 per second add 0.1, so the fade goes on from where it stopped, with no
    // catching up.
    Seconds(0.2f);
    EXPECT_NEAR(volume(), before + 0.1f, 1e-4f);
}

}  // namespace
