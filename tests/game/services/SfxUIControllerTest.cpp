/*
 * Plays interface sounds and camp scenery against a fake mixer and checks which clip reaches it
 * and how loud. The fixture installs the recording backend before it creates the controller from
 * its resource path, then runs one frame, so each test starts with a live component and an empty
 * record. Tests call the controller or a sound pool directly and read the shared `played` list
 * together with the playing state of the real audio sources. The global sound switch is flipped
 * inside tests to show that it silences effects and ambience alike.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/scenes/ScenePlayers.h"
#include "game/services/GameSounds.h"
#include "game/services/ScenariosSfx.h"
#include "game/services/SfxUIController.h"
#include "game/services/SoundPool.h"
#include "support/GameTest.h"

namespace {

using game::GameSounds;
using game::PlayerPrefsController;
using game::SfxUI;
using game::SfxUIController;

struct Played {
    std::string clip;
    float volume;
};

// The sound device's stand-in: what the mixer was asked to play.
struct RecordingBackend : engine::NullAudioBackend {
    // The vector is borrowed from the fixture, so it has to outlive this backend; TearDown keeps
    // that order.
    explicit RecordingBackend(std::vector<Played>* out) : played(out) {}
    // Records the request without producing sound. The two unnamed arguments are dropped, so no
    // test here can check them, and each call returns the same 1.
    int Play(const std::shared_ptr<engine::AudioClip>& clip, float volume, float, bool) override {
        played->push_back({clip->name(), volume});
        return 1;
    }
    std::vector<Played>* played;
};

class SfxUIControllerTest : public testsupport::GameTest {
  protected:
    // Order matters: the sounds are registered and the recorder is in place before the controller
    // is created, so nothing it plays can slip past the record. The closing Step gives the new
    // object a frame before the test body runs.
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterAudioResources();
        engine::AudioSystem::Get().SetBackend(std::make_unique<RecordingBackend>(&played));
        engine::GameObject* g = engine::InstantiatePath(SfxUIController::SFX_PLAYER_PATH);
        ASSERT_TRUE(g);
        sfx = g->GetComponent<SfxUIController>();
        Step();
    }
    // Drops the recorder first, while the vector it writes to still exists, and only then lets the
    // base fixture take the game down.
    void TearDown() override {
        engine::AudioSystem::Get().UseNull();
        GameTest::TearDown();
    }
    std::vector<Played> played;
    SfxUIController* sfx = nullptr;
};

struct SfxCase {
    const char* name;
    SfxUI sound;
    std::vector<std::string> clips;  // any one of them
    float volume;
};
void PrintTo(const SfxCase& c, std::ostream* os) {
    *os << c.name;
}
class SfxUISounds : public SfxUIControllerTest, public testing::WithParamInterface<SfxCase> {};

// Expects exactly one request per sound. Where a row lists two clips, as WinWave does with Win1
// and Win2, either one passes, because the pick may differ between runs.
TEST_P(SfxUISounds, EachSoundPlaysItsClipAtItsLevel) {
    const SfxCase& c = GetParam();
    sfx->PlaySound(c.sound);
    ASSERT_EQ(played.size(), 1u);
    EXPECT_NE(std::find(c.clips.begin(), c.clips.end(), played[0].clip), c.clips.end()) << played[0].clip;
    EXPECT_NEAR(played[0].volume, c.volume, 1e-5f);
    EXPECT_TRUE(sfx->audioSource->isPlaying());
}

// The twelve rows match the values 0 to 11 that the next test loops over. A new sound needs a row
// here, and it also moves the first unknown value used there.
INSTANTIATE_TEST_SUITE_P(
    Sounds, SfxUISounds,
    testing::Values(SfxCase{"ClickDefault", SfxUI::ClickDefault, {GameSounds::CLICK_DEFAULT}, 0.9f},
                    SfxCase{"ClickBuy", SfxUI::ClickBuy, {GameSounds::CLICK_BUY}, 0.9f},
                    SfxCase{"ClickClose", SfxUI::ClickClose, {GameSounds::CLICK_CLOSE}, 0.9f},
                    SfxCase{"LevelUp", SfxUI::LevelUp, {GameSounds::LEVEL_UP}, 0.9f},
                    SfxCase{"CharacterUnlock", SfxUI::CharacterUnlock, {GameSounds::CHARACTER_UNLOCK}, 0.9f},
                    SfxCase{"WinWave", SfxUI::WinWave, {"Sfx/Win1", "Sfx/Win2"}, 0.9f},
                    SfxCase{"WinInvasion", SfxUI::WinInvasion, {"Sfx/Win1", "Sfx/Win2"}, 0.9f},
                    SfxCase{"LoseWave", SfxUI::LoseWave, {"Sfx/Lose1", "Sfx/Lose2"}, 0.9f},
                    SfxCase{"LoseInvasion", SfxUI::LoseInvasion, {"Sfx/Lose1", "Sfx/Lose2"}, 0.9f},
                    SfxCase{"StartInvasion", SfxUI::StartInvasion, {GameSounds::START_INVASION}, 0.63f},
                    SfxCase{"WindowOpen", SfxUI::WindowOpen, {GameSounds::WINDOW_OPEN}, 0.675f},
                    SfxCase{"CrystalsWon", SfxUI::CrystalsWon, {GameSounds::CRYSTALS_WON}, 0.675f}),
    [](const testing::TestParamInfo<SfxCase>& info) { return std::string(info.param.name); });

// Covers two separate reasons for silence: the switch being off, and a value that has no sound.
TEST_F(SfxUIControllerTest, NothingPlaysWithEffectsOffOrForAnUnknownSound) {
    EXPECT_EQ(game::ZandoltInjector::the().InjectInstance<SfxUIController>().get(), sfx);
    PlayerPrefsController::isSfx = false;
    for (int s = 0; s <= 11; ++s) sfx->PlaySound(static_cast<SfxUI>(s));
    PlayerPrefsController::isSfx = true;
    // The switch is on again here, so the silence can only come from 12 having no sound of its
    // own.
    sfx->PlaySound(static_cast<SfxUI>(12));
    EXPECT_TRUE(played.empty());
    EXPECT_FALSE(sfx->audioSource->isPlaying());
}

// Follows one piece of scenery from before it exists until after it is destroyed. The wind needs
// the controller to start it, while the torch plays by itself, yet both stop when the switch is
// off.
TEST_F(SfxUIControllerTest, TheCampAmbienceFollowsTheSoundSwitch) {
    sfx->CheckScenarioSfx();  // no scenery yet: nothing to do
    engine::GameObject* camp = engine::InstantiatePath(game::ScenariosSfx::CAMP_AMBIENCE_PATH);
    ASSERT_TRUE(camp);
    auto* scenery = camp->GetComponent<game::ScenariosSfx>();
    ASSERT_EQ(scenery->audioSource.size(), 2u);
    engine::AudioSource& wind = *scenery->audioSource[0];
    Step();
    auto* torch = camp->transform().Find("Torch")->gameObject().GetComponent<engine::AudioSource>();
    EXPECT_TRUE(torch->isPlaying());  // the animated piece starts itself
    EXPECT_FALSE(wind.isPlaying());
    EXPECT_EQ(scenery->audioSource[1].get(), torch);  // the scenery waits for the controller

    sfx->CheckScenarioSfx();
    EXPECT_TRUE(wind.isPlaying());
    // Changing the switch has no effect tested on its own; the controller is asked to check again
    // after each change, and that call stops or starts the sources.
    PlayerPrefsController::isSfx = false;
    sfx->CheckScenarioSfx();
    EXPECT_FALSE(wind.isPlaying());
    EXPECT_FALSE(torch->isPlaying());
    PlayerPrefsController::isSfx = true;
    sfx->CheckScenarioSfx();
    EXPECT_TRUE(wind.isPlaying());
    // A hundred steps of 0.1 make ten seconds of game time, so a clip that is shorter and played
    // only once would have ended by now.
    Step(100, 0.1f);
    EXPECT_TRUE(wind.isPlaying());  // a loop

    // After the frame that follows the destruction, the injector no longer finds the scenery, and
    // the last check must cope with that just as the first one did.
    engine::Destroy(camp);
    Step();
    EXPECT_FALSE(game::ZandoltInjector::the().InjectInstance<game::ScenariosSfx>());
    sfx->CheckScenarioSfx();
}

// Failure shows in the return value: an empty pool or an empty source gives back a null clip, and
// neither sends anything to the mixer.
TEST_F(SfxUIControllerTest, AnEmptySoundPoolOrAMissingSourcePlaysNothing) {
    game::SoundPool empty;
    EXPECT_FALSE(empty.GetRandomSound());
    EXPECT_FALSE(empty.PlayRandomSound(sfx->audioSource, 1));
    EXPECT_FALSE(empty.PlayRandomSoundAtPosition({1, 2, 3}, 1));

    auto deaths = engine::Resources::LoadAsset<game::SoundPool>(GameSounds::POOL_DIE);
    ASSERT_TRUE(deaths);
    EXPECT_FALSE(deaths->PlayRandomSound({}, 1));
    // The pool's modifier multiplies the requested volume: 0.8 asked for times 0.5 gives the 0.4
    // expected below.
    deaths->volumeModifier = 0.5f;
    auto clip = deaths->PlayRandomSound(sfx->audioSource, 0.8f);
    ASSERT_TRUE(clip);
    // A count of one also proves that the earlier calls with no pool entries or no source left no
    // request behind.
    ASSERT_EQ(played.size(), 1u);
    EXPECT_EQ(played[0].clip, clip->name());
    EXPECT_NEAR(played[0].volume, 0.4f, 1e-5f);
    // No source is handed over here, yet the request still reaches the mixer and becomes the
    // second record.
    EXPECT_TRUE(deaths->PlayRandomSoundAtPosition({1, 2, 3}, 1));
    EXPECT_EQ(played.size(), 2u);
}

}  // namespace
