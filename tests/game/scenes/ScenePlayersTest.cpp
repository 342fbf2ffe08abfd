// The camp as a player hears it: the real scene mixed by SDL2_mixer on the dummy device, the mix
// read back after the mixer.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <thread>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/MixerAudioBackend.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameSetup.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/scenes/ScenePlayers.h"
#include "game/services/AudioPrefsController.h"
#include "game/services/GameSounds.h"
#include "game/services/GlobalSFX.h"
#include "game/services/MusicController.h"
#include "game/services/ScenariosSfx.h"
#include "game/services/SfxUIController.h"
#include "game/ui/UISelectLanguage.h"
#include "support/GameTest.h"

namespace {

using game::PlayerPrefsController;
using game::ZandoltInjector;

class ScenePlayersTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterGame();
    }
    void TearDown() override {
        engine::AudioSystem::Get().UseNull();
        GameTest::TearDown();
    }
    // A second of the game at 30 frames per second, in real time so that the mixer keeps pace.
    void PlayOneSecond() {
        for (int i = 0; i < 30; ++i) {
            Step(1, 1.0f / 30);
            std::this_thread::sleep_for(std::chrono::milliseconds(33));
        }
    }
    static double Rms(const std::vector<int16_t>& s) {
        double sum = 0;
        for (int16_t v : s) sum += static_cast<double>(v) * v;
        return s.empty() ? 0 : std::sqrt(sum / static_cast<double>(s.size()));
    }
};

TEST_F(ScenePlayersTest, TheCampHoldsEveryPlayerAndTheLanguageWindowClicks) {
    // A returning player: every tutorial step is stored.
    for (int i = 0; i < 28; ++i) engine::PlayerPrefs::SetInt("tutorialStep_" + std::to_string(i), 1);
    engine::SceneManager::LoadScene("MainScene");
    Step(2);
    auto music = ZandoltInjector::the().InjectInstance<game::MusicController>();
    auto sfx = ZandoltInjector::the().InjectInstance<game::SfxUIController>();
    auto scenery = ZandoltInjector::the().InjectInstance<game::ScenariosSfx>();
    ASSERT_TRUE(music && sfx && scenery);
    EXPECT_TRUE(ZandoltInjector::the().InjectInstance<game::GlobalSFX>());
    EXPECT_TRUE(music->audioSource->isPlaying());
    EXPECT_TRUE(scenery->audioSource.at(0)->isPlaying());
    EXPECT_FALSE(sfx->audioSource->isPlaying());
    game::UISelectLanguage::services.playClickDefault();  // the game's own wiring
    EXPECT_TRUE(sfx->audioSource->isPlaying());
}

TEST_F(ScenePlayersTest, ASecondOfTheCampIsHeardWithSoundOnAndSilentWithItOff) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::Log::SetEchoToStderr(false);
    if (!engine::AudioSystem::Get().UseMixer())
        GTEST_SKIP() << "no dummy audio device: " << engine::Log::LastMessage();
    auto* mixer = dynamic_cast<engine::MixerAudioBackend*>(&engine::AudioSystem::Get().backend());
    ASSERT_TRUE(mixer);

    engine::SceneManager::LoadScene("MainScene");
    Step(2);
    auto music = ZandoltInjector::the().InjectInstance<game::MusicController>();
    auto sfx = ZandoltInjector::the().InjectInstance<game::SfxUIController>();
    auto battle = ZandoltInjector::the().InjectInstance<game::GlobalSFX>();
    ASSERT_TRUE(music && sfx && battle);

    mixer->StartCapture(44100 * 2 * 3);
    sfx->PlaySound(game::SfxUI::ClickDefault);
    battle->PlaySoundClip(
        game::GameSounds::Clip(game::GameSounds::WAR_CRY), {0, 0, 0},
        game::AudioPrefsController::Battle(game::AudioPrefsController::volumeBattlePowerWarcry));
    PlayOneSecond();
    std::vector<int16_t> on = mixer->TakeCaptured();
    ASSERT_GT(on.size(), 44100u) << "the mixer did not run";
    EXPECT_GT(Rms(on), 200.0);

    // The pause window's two switches.
    PlayerPrefsController::isSfx = false;
    sfx->CheckScenarioSfx();
    PlayerPrefsController::isMusic = false;
    music->SetStatus(true, false);
    sfx->PlaySound(game::SfxUI::ClickDefault);
    battle->PlaySoundClip(game::GameSounds::Clip(game::GameSounds::WAR_CRY), {0, 0, 0}, 1.0f);
    Step(2);
    PlayOneSecond();  // what was still sounding has stopped
    mixer->TakeCaptured();
    PlayOneSecond();
    std::vector<int16_t> off = mixer->TakeCaptured();
    ASSERT_GT(off.size(), 44100u);
    EXPECT_EQ(Rms(off), 0.0);

    // And back on: the music jumps to its level at once, heard as soon as its track is composed (away
    // from the frames, which on a busy machine takes a while).
    const auto& track = *music->audioSource->clip;
    for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !track.made() && std::chrono::steady_clock::now() < until;)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(track.made());
    PlayerPrefsController::isMusic = true;
    music->SetStatus(true, false);
    EXPECT_NEAR(music->audioSource->volume, 0.765f, 1e-5f);
    PlayOneSecond();
    EXPECT_GT(Rms(mixer->TakeCaptured()), 200.0);
    mixer->StopCapture();
}

}  // namespace
