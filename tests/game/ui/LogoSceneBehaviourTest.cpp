/*
 * Plays the logo scene through at 20 frames a second and checks its timeline against the load of
 * the next scene, which runs behind it. The emblem's and then the name's intensity falls from 1 to
 * 0, canTransition turns true about three seconds in, and after a short delay SplashScene is
 * activated if the load has reached 0.9. The logo outlives that change, fades its alpha over the
 * new scene and destroys itself. Tests swap loadAsyncOperation for an idle one to imitate a load
 * that lags behind.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/scene/SceneManager.h"
#include "game/app/GameSetup.h"
#include "game/scenes/LogoScene.h"
#include "game/ui/LogoSceneBehaviour.h"
#include "game/ui/MaterialProperties.h"
#include "support/GameTest.h"

namespace {

using game::LogoSceneBehaviour;
using game::MaterialProperties;

class LogoSceneBehaviourTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        testsupport::HoldWebAnswers();
        game::RegisterGame();
        engine::SceneManager::LoadScene(game::kLogoSceneName);
        // Both frames have zero length, so the timeline of every test still stands at 0 s when its
        // body begins.
        Step(2, 0.0f);  // built at the first frame's end, started at the second
        logo = engine::FindObjectOfType<LogoSceneBehaviour>();
        // A fatal failure in SetUp keeps the test body from running, so the bodies can use logo
        // unchecked.
        ASSERT_TRUE(logo);
        behaviour = logo;
    }
    // The cast truncates, so the half is added to round to the nearest frame: 1.55 s gives 31.5
    // and thus 31 frames.
    void Seconds(float s) { Step(static_cast<int>(s * 20 + 0.5f), 0.05f); }
    std::string scene() const { return engine::SceneManager::GetActiveScene().name; }
    float intensity(const engine::Ref<MaterialProperties>& m) const {
        return m->GetFloat(MaterialProperties::INTENSITY);
    }

    LogoSceneBehaviour* logo = nullptr;
    // Turns false once the object is destroyed, which the raw pointer cannot show; check it before
    // using logo late in the timeline.
    engine::Ref<LogoSceneBehaviour> behaviour;
};

TEST_F(LogoSceneBehaviourTest, TheEmblemThenTheNameLightUpBeforeTheNextSceneComesAndTheLogoFadesOverIt) {
    ASSERT_TRUE(logo->logoMaterial && logo->textMaterial);
    EXPECT_EQ(intensity(logo->logoMaterial), 1.0f);
    Seconds(0.5f);
    EXPECT_GE(logo->loadAsyncOperation->progress(), 0.9f);  // loaded long before the animations end
    EXPECT_NEAR(intensity(logo->logoMaterial), 1.0f, 1e-3f);
    Seconds(1.55f);
    EXPECT_EQ(intensity(logo->logoMaterial), 0.0f);
    EXPECT_GT(intensity(logo->textMaterial), 0.9f);
    Seconds(0.9f);  // 2.95 s
    EXPECT_FALSE(logo->canTransition);
    EXPECT_EQ(scene(), game::kLogoSceneName);
    // 3.05 s in all: the name goes dark and canTransition flips within these two frames.
    Seconds(0.1f);
    EXPECT_TRUE(logo->canTransition);
    EXPECT_EQ(intensity(logo->textMaterial), 0.0f);
    Seconds(0.2f);
    EXPECT_EQ(scene(), game::kLogoSceneName);  // the scene change waits its delay
    // 3.40 s, so the delay ends between 0.2 and 0.35 s after canTransition was seen true.
    Seconds(0.15f);
    EXPECT_EQ(scene(), "SplashScene");
    ASSERT_TRUE(behaviour);  // over the new scene
    EXPECT_TRUE(logo->fadingOut);
    EXPECT_EQ(logo->logoMaterial->GetFloat(MaterialProperties::ALPHA), 1.0f);
    Seconds(0.6f);
    ASSERT_TRUE(behaviour);
    EXPECT_LT(logo->logoMaterial->GetFloat(MaterialProperties::ALPHA), 1.0f);
    Seconds(0.3f);
    EXPECT_FALSE(behaviour);
}

TEST_F(LogoSceneBehaviourTest, ASlowLoadKeepsTheLogoUpUntilItReachesNinetyPercent) {
    auto load = logo->loadAsyncOperation;
    // A load that has not moved yet stands in for a slow one.
    logo->loadAsyncOperation = std::make_shared<engine::AsyncOperation>();
    // Twice the time the animations need, so the load is all that still holds the scene back.
    Seconds(6);
    EXPECT_TRUE(logo->canTransition);
    EXPECT_EQ(scene(), game::kLogoSceneName);
    EXPECT_FALSE(load->allowSceneActivation());
    // With the real load back, the same delay runs as after a quick load: not yet at 0.2 s, done
    // at 0.35 s.
    logo->loadAsyncOperation = load;
    Seconds(0.2f);
    EXPECT_EQ(scene(), game::kLogoSceneName);
    Seconds(0.15f);
    EXPECT_EQ(scene(), "SplashScene");
}

TEST_F(LogoSceneBehaviourTest, TheChimeIsQuieterTheFurtherTheLoadHasGone) {
    engine::AudioSource& chime = *logo->logoSoundSource;
    Seconds(0.5f);  // played at 0.45 s, the load then at 0.9
    EXPECT_TRUE(chime.isPlaying());
    // The volume is 0.2 times the part still to load: 0.02 at 0.9, the full 0.2 at 0 and silence
    // at 1.
    EXPECT_NEAR(chime.volume, 0.2f * 0.1f, 1e-4f);

    auto load = logo->loadAsyncOperation;
    logo->loadAsyncOperation = std::make_shared<engine::AsyncOperation>();
    logo->PlayLogoSound();
    EXPECT_NEAR(chime.volume, 0.2f, 1e-6f);
    logo->loadAsyncOperation = load;

    chime.Stop();
    chime.gameObject().SetActive(false);
    // The load is back at 0.9, so a call that went through would have set 0.02; the 0.2 left over
    // shows that an inactive source makes the method return before it touches the volume.
    logo->PlayLogoSound();
    EXPECT_FALSE(chime.isPlaying());
    EXPECT_NEAR(chime.volume, 0.2f, 1e-6f);  // untouched
    chime.gameObject().SetActive(true);

    // Four seconds in all, after the scene change but before the logo has finished fading, so logo
    // and chime still exist.
    Seconds(3.5f);  // the next scene is in
    ASSERT_EQ(load->progress(), 1.0f);
    logo->PlayLogoSound();
    EXPECT_EQ(chime.volume, 0.0f);
}

}  // namespace
