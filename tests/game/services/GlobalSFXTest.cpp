/*
 * Exercises the player of one-shot effects, which creates child objects as sound sources and uses
 * them again. A source is listed as playing while its clip sounds, then is switched off and queued
 * in the pool for the next sound. The tests advance game time past the clip's 0.9 s to move
 * sources between the two, and also cover the effects setting and destroyed objects.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/scenes/ScenePlayers.h"
#include "game/services/GameSounds.h"
#include "game/services/GlobalSFX.h"
#include "support/GameTest.h"

namespace {

using game::GlobalSFX;

class GlobalSFXTest : public testsupport::GameTest {
  protected:
    // The resources are registered before the player is instantiated from its path.
    void SetUp() override {
        GameTest::SetUp();
        game::RegisterAudioResources();
        engine::GameObject* g = engine::InstantiatePath(GlobalSFX::GLOBAL_SFX_PATH);
        ASSERT_TRUE(g);
        sfx = g->GetComponent<GlobalSFX>();
        hit = game::GameSounds::Clip(game::GameSounds::BOULDER_HIT_GROUND);  // 0.9 s
        Step();
    }
    // Children stand in order of creation, so index 0 is the first source made.
    engine::Transform& Source(int i) { return *sfx->transform().GetChild(i); }
    GlobalSFX* sfx = nullptr;
    std::shared_ptr<engine::AudioClip> hit;
};

TEST_F(GlobalSFXTest, ThreeSoundsMakeThreeSourcesAndAFourthReusesTheFirstQueued) {
    EXPECT_EQ(game::ZandoltInjector::the().InjectInstance<GlobalSFX>().get(), sfx);
    for (int i = 0; i < 3; ++i) sfx->PlaySoundClip(hit, {static_cast<float>(i), 0, 5}, 0.7f);
    ASSERT_EQ(sfx->transform().childCount(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(Source(i).gameObject().name(), "Global Sound #" + std::to_string(i));
        EXPECT_EQ(Source(i).position(), engine::Vector3(static_cast<float>(i), 0, 5));
    }
    // Sources are numbered from 0, so after #0, #1 and #2 the counter stands at 3.
    EXPECT_EQ(sfx->lastSoundID, 3);
    EXPECT_EQ(sfx->audioSourcesPlaying.size(), 3u);
    // Five steps of 0.1 s reach 0.5 s of the 0.9 s clip; the six below bring it to 1.1 s, past the
    // end.
    Step(5, 0.1f);
    EXPECT_EQ(sfx->audioSourcesPlaying.size(), 3u);  // still sounding
    Step(6, 0.1f);
    EXPECT_TRUE(sfx->audioSourcesPlaying.empty());
    ASSERT_EQ(sfx->audioSourcesPool.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(Source(i).gameObject().activeSelf());

    sfx->PlaySoundClip(hit, {9, 0, 0}, 0.7f);
    EXPECT_EQ(sfx->transform().childCount(), 3);  // the pool only grows when all are busy
    EXPECT_TRUE(Source(0).gameObject().activeSelf());
    EXPECT_EQ(Source(0).position(), engine::Vector3(9, 0, 0));
    EXPECT_TRUE(sfx->audioSourcesPlaying.at(0)->isPlaying());
    // One of the three queued sources was taken out for the new sound.
    EXPECT_EQ(sfx->audioSourcesPool.size(), 2u);
}

TEST_F(GlobalSFXTest, EffectsOffPlayNothingAndADestroyedPlayerLeavesTheLocator) {
    game::PlayerPrefsController::isSfx = false;
    sfx->PlaySoundClip(hit, {}, 1);
    EXPECT_EQ(sfx->transform().childCount(), 0);

    game::PlayerPrefsController::isSfx = true;
    sfx->PlaySoundClip(hit, {}, 1);
    // 1.2 s lets the 0.9 s clip finish, so its source is in the queue when it is destroyed.
    Step(12, 0.1f);
    // A queued source destroyed from outside is passed over.
    engine::Destroy(&Source(0).gameObject());
    Step();
    sfx->PlaySoundClip(hit, {}, 1);
    // The destroyed source cannot be used again, so a second one was made and the counter went
    // from 1 to 2.
    EXPECT_EQ(sfx->lastSoundID, 2);

    engine::Destroy(&sfx->gameObject());
    Step();
    EXPECT_FALSE(game::ZandoltInjector::the().InjectInstance<GlobalSFX>());
}

}  // namespace
