// The developer's keys for the offers nothing else opens, in the real camp.
#include <gtest/gtest.h>

#if CASTRA_DEV_TOOLS
#include "../battle/BattleSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "game/battle/MainController.h"
#include "game/campaign/economy/DamageForVideo.h"
#include "game/campaign/economy/MoneyForRate.h"
#include "game/campaign/economy/MoneyForVideo.h"

namespace {

class DevOfferKeysTest : public battletest::BattleSceneTest {
  protected:
    // O goes down first and both keys stay down through one step, so that frame sees the pair
    // together. Both are released before the second step, which leaves no held O behind for the
    // next call or for the plain D press further down.
    void Press(engine::KeyCode key) {
        engine::Input::PushKey(engine::KeyCode::O, true);
        engine::Input::PushKey(key, true);
        Step();
        engine::Input::PushKey(key, false);
        engine::Input::PushKey(engine::KeyCode::O, false);
        Step();
    }
};

TEST_F(DevOfferKeysTest, OWithVDOrROpensTheVideoTheDamageOrTheRateOffer) {
    LoadMainScene();
    Play(1.1f);
    // Finding nothing before V is pressed shows that the offer found afterwards came from the key
    // press.
    EXPECT_EQ(engine::FindObjectOfType<game::MoneyForVideo>(), nullptr);
    Press(engine::KeyCode::V);
    EXPECT_NE(engine::FindObjectOfType<game::MoneyForVideo>(), nullptr);
    Press(engine::KeyCode::R);
    EXPECT_NE(engine::FindObjectOfType<game::MoneyForRate>(), nullptr);
    Press(engine::KeyCode::D);
    EXPECT_NE(engine::FindObjectOfType<game::DamageForVideo>(), nullptr);
    // A plain D (without O) is left to the game.
    engine::Destroy(&engine::FindObjectOfType<game::DamageForVideo>()->gameObject());
    // Gives the destruction a frame of its own before D goes down, so an offer found at the end
    // would have come from the key.
    Step();
    engine::Input::PushKey(engine::KeyCode::D, true);
    Step();
    engine::Input::PushKey(engine::KeyCode::D, false);
    Step();
    EXPECT_EQ(engine::FindObjectOfType<game::DamageForVideo>(), nullptr);
}

}  // namespace
#endif
