#include <gtest/gtest.h>

#include <string>

#include "../services/RunningServicesFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/services/SfxUIController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/ui/TranslationsController.h"
#include "game/ui/UISelectLanguage.h"

using game::UISelectLanguage;

namespace {

// The language window in the running game: its events, its click and its banner reach the game's
// own services, not stand-ins.
class UISelectLanguageTest : public starttest::RunningServicesTest {
  protected:
    void SetUp() override {
        RunningServicesTest::SetUp();
        StartGame();
        // The start-up scene of the phone build holds the translations; this one is made by hand.
        engine::GameObject* holder = engine::GameObject::Create("TranslationsController");
        holder->DontDestroyOnLoad();
        holder->AddComponent<game::TranslationsController>();
        engine::GameObject* sfx = engine::GameObject::Create("SfxUI");
        source = sfx->AddComponent<engine::AudioSource>();
        source->playOnAwake = false;
        sfx->AddComponent<game::SfxUIController>()->sfxClickDefault =
            engine::AudioClip::Tone("click", 880.0f, 0.2f);
        Step(1);
        ForgetLines();
    }
    UISelectLanguage* Open() {
        engine::GameObject* w = game::TranslationsController::CreateLanguageSelectionInstance();
        Step(1);
        return w ? w->GetComponent<UISelectLanguage>() : nullptr;
    }
    engine::AudioSource* source = nullptr;
};

TEST_F(UISelectLanguageTest, OpeningChoosingAndClosingReachTheGamesServices) {
    UISelectLanguage* window = Open();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Unique analitic sent: TutorialStep_1 | Value :1"), 1);
    EXPECT_TRUE(engine::PlayerPrefs::HasKey("TutorialStep_1"));

    ASSERT_EQ(window->flagEntries.size(), 2u);
    EXPECT_FALSE(source->isPlaying());
    window->flagEntries[1].entryObject->GetComponent<engine::Button>()->Press();
    EXPECT_TRUE(source->isPlaying());

    window->ButtonPressClose();
    Step(2);
    // Banners are off in this game's configuration, so hiding one says so.
    EXPECT_EQ(Count("BANNERS disabled"), 1);
    EXPECT_EQ(Count("FLURRY ANALYTICS - Unique analitic sent: TutorialStep_2 | Value :1"), 1);
}

// Opened from the pause window, which froze the game: a new language reloads the scene running, and
// closing it on the same language leaves the pause window's freeze alone.
TEST_F(UISelectLanguageTest, ANewLanguageReloadsTheSceneRunningAndTheSameOneKeepsThePause) {
    for (const bool change : {true, false}) {
        SCOPED_TRACE(change ? "new language" : "same language");
        UISelectLanguage* window = Open();
        ASSERT_NE(window, nullptr);
        engine::Time::SetTimeScale(0.0f);
        if (change)
            for (auto& entry : window->flagEntries)
                if (entry.language && entry.language->languageKey != window->initialLanguage)
                    entry.entryObject->GetComponent<engine::Button>()->Press();
        window->ButtonPressClose();
        Step(2);
        EXPECT_EQ(engine::Time::timeScale(), change ? 1.0f : 0.0f);
        engine::Time::SetTimeScale(1.0f);
    }
}

TEST_F(UISelectLanguageTest, WithTheSoundEffectsOffTheClickIsSilent) {
    game::PlayerPrefsController::isSfx = false;
    UISelectLanguage* window = Open();
    ASSERT_NE(window, nullptr);
    window->flagEntries[1].entryObject->GetComponent<engine::Button>()->Press();
    EXPECT_FALSE(source->isPlaying());
}

}  // namespace
