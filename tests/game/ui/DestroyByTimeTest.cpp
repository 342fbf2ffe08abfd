/*
 * Checks two small components: one that removes its object after one second of scaled game time,
 * and one that fills a slider from a stored preference or from a default.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/DestroyByTime.h"
#include "game/ui/SliderSetPrefsFloat.h"
#include "support/GameTest.h"

namespace {

class DestroyByTimeTest : public testsupport::GameTest {};

TEST_F(DestroyByTimeTest, GoesOnTheFirstFrameAtOrAfterItsTimeAndWaitsWhileFrozen) {
    // The Ref turns false once the object is destroyed, so it can still be tested after that.
    engine::Ref<engine::GameObject> effect(engine::GameObject::Create("Effect"));
    effect->AddComponent<game::DestroyByTime>();
    Step(4, 0.2f);  // 0.8 s
    engine::Time::SetTimeScale(0);
    // These 4 s of frozen frames must add nothing to the 0.8 s already counted.
    Step(20, 0.2f);
    EXPECT_TRUE(effect);
    engine::Time::SetTimeScale(1);
    Step(1, 0.1f);  // 0.9 s
    EXPECT_TRUE(effect);
    Step(1, 0.1f);  // 1 s: destroyed at the frame's end
    EXPECT_FALSE(effect);
}

TEST_F(DestroyByTimeTest, ASliderShowsItsStoredFloatOrItsDefault) {
    engine::GameObject& canvas = engine::UiFactory::CreateCanvas("Canvas").gameObject();
    engine::PlayerPrefs::SetFloat("volume", 0.3f);
    // "absent" is never stored, so its slider must fall back to 0.7. The value is checked with no
    // Step in between, so it has to be applied by the time the batch ends.
    for (auto [key, expected] : {std::pair{"volume", 0.3f}, std::pair{"absent", 0.7f}}) {
        engine::Slider& slider = engine::UiFactory::CreateSlider(canvas, key);
        engine::Engine::Get().BeginBatch();
        auto* prefs = slider.gameObject().AddComponent<game::SliderSetPrefsFloat>();
        prefs->key = key;
        prefs->defaultValue = 0.7f;
        engine::Engine::Get().EndBatch();
        EXPECT_FLOAT_EQ(slider.value(), expected) << key;
    }
}

}  // namespace
