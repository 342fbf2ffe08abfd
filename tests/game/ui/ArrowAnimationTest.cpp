// The looping animators: which clock each runs on, and that each comes back round.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiFactory.h"
#include "game/ui/ArrowAnimation.h"
#include "game/ui/ColorTiltSimpleAnimation.h"
#include "game/ui/Rotate.h"
#include "game/ui/SizeSimpleAnimation.h"
#include "game/ui/TweenRotateLoop.h"
#include "support/GameTest.h"

namespace {

class ArrowAnimationTest : public testsupport::GameTest {};

TEST_F(ArrowAnimationTest, InterfaceLoopsPlayOverAFrozenGameAndSceneryLoopsHold) {
    engine::GameObject& canvas = engine::UiFactory::CreateCanvas("Canvas").gameObject();
    engine::Engine::Get().BeginBatch();
    engine::GameObject* arrow = engine::GameObject::Create("Arrow");
    auto* bob = arrow->AddComponent<game::ArrowAnimation>();
    // The arrow's fields are set before the batch ends and before the first Step, so the loop
    // starts with these values and not with its defaults.
    bob->movePlusVector = {0, 10, 0};
    bob->moveTime = 0.5f;
    bob->moveEase = engine::Ease::Linear;
    engine::Image& glow = engine::UiFactory::CreateImage(canvas, "Glow");
    glow.gameObject().AddComponent<game::ColorTiltSimpleAnimation>();
    engine::GameObject* pulse = engine::GameObject::Create("Pulse");
    pulse->AddComponent<game::SizeSimpleAnimation>();
    engine::GameObject* mill = engine::GameObject::Create("Mill");
    mill->AddComponent<game::Rotate>();
    engine::Engine::Get().EndBatch();
    Step(1, 0.0f);  // they start

    engine::Time::SetTimeScale(0);
    Step(5, 0.05f);  // a quarter second
    // Five frames make 0.25 s of real time, half of the 0.5 s move, so the linear path to 10
    // stands at 5. The tolerance of 0.6 is a little over half of what one frame moves it.
    EXPECT_NEAR(arrow->transform().position().y, 5.0f, 0.6f);
    EXPECT_LT(glow.color().a, 1.0f);
    EXPECT_EQ(pulse->transform().localScale().x, 1.0f);
    EXPECT_EQ(mill->transform().eulerAngles().y, 0.0f);
    Step(10, 0.05f);  // there and half way back
    // At 0.75 s in all, the arrow has reached 10 and come half way back, so it reads 5 again.
    EXPECT_NEAR(arrow->transform().position().y, 5.0f, 0.6f);

    engine::Time::SetTimeScale(1);
    Step(3, 0.05f);
    EXPECT_GT(pulse->transform().localScale().x, 1.0f);
    // Only the 0.15 s since the thaw counts, which at 100 degrees a second gives 15. The frozen
    // 0.75 s would have added 75 more.
    EXPECT_NEAR(mill->transform().eulerAngles().y, 15.0f, 0.01f);
    Step(9, 0.05f);  // 0.6 s: the pulse is on its way back
    EXPECT_LT(pulse->transform().localScale().x, 1.1f);
}

TEST_F(ArrowAnimationTest, TheSpinnerTurnsWholeCirclesForever) {
    engine::GameObject& canvas = engine::UiFactory::CreateCanvas("Canvas").gameObject();
    engine::Image& image = engine::UiFactory::CreateImage(canvas, "Spinner");
    image.gameObject().AddComponent<game::TweenRotateLoop>();
    Step(1, 0.0f);
    Step(15, 0.05f);  // half the 1.5 s turn
    // A half turn can be read as 180 or -180, hence fabs. One 0.05 s frame turns the image 12
    // degrees, so the tolerance of 15 allows for being one frame off.
    EXPECT_NEAR(std::fabs(image.transform().localEulerAngles().z), 180.0f, 15.0f);
    Step(30, 0.05f);  // a whole turn later, the same place
    EXPECT_NEAR(std::fabs(image.transform().localEulerAngles().z), 180.0f, 15.0f);
}

}  // namespace
