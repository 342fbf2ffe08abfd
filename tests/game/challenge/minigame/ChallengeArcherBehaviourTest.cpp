// The archer through the real scene and a finger's touches: aiming, drawing, reloading, queued and
// automatic shots, and the arrow's flight.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/platform/Random.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "game/challenge/minigame/ChallengeArrowBehaviour.h"
#include "game/challenge/minigame/ChallengeTemplates.h"

namespace minigametest {
namespace {

using game::ChallengeArcherBehaviour;
using game::ChallengeArrowBehaviour;

class ChallengeArcherBehaviourTest : public MiniGameTest {
  protected:
    static std::vector<ChallengeArrowBehaviour*> Arrows() {
        return engine::FindObjectsOfType<ChallengeArrowBehaviour>();
    }
    // Past the first reload, which the scene starts with.
    void Reloaded() {
        Frames(31);
        ASSERT_FALSE(Archer().reloading);
    }
};

struct AimCase {
    const char* name;
    float heightShare;
    bool inverted;
    float angle;
};
void PrintTo(const AimCase& c, std::ostream* os) {
    *os << c.name;
}

class ChallengeArcherAimTest : public ChallengeArcherBehaviourTest, public ::testing::WithParamInterface<AimCase> {};

TEST_P(ChallengeArcherAimTest, TouchHeightAimsTheBow) {
    const AimCase& c = GetParam();
    if (!c.inverted) engine::PlayerPrefs::SetInt("ChallengeInvertInput", 0);
    EnterMiniGame(0);
    Press(c.heightShare);
    Frames(1);
    EXPECT_NEAR(Archer().archerAngle(), c.angle, 1e-3);
    // The torso shows the aim.
    EXPECT_NEAR(Archer().torsoObject->localEulerAngles().z, std::fmod(c.angle + 360.0f, 360.0f), 1e-2);
}

INSTANTIATE_TEST_SUITE_P(Heights, ChallengeArcherAimTest,
                         ::testing::Values(AimCase{"TopInverted", 1.0f, true, -40.0f},
                                           AimCase{"MiddleInverted", 0.5f, true, -12.5f},
                                           AimCase{"BottomInverted", 0.0f, true, 15.0f},
                                           AimCase{"TopStraight", 1.0f, false, 15.0f},
                                           AimCase{"MiddleStraight", 0.5f, false, -12.5f},
                                           AimCase{"BottomStraight", 0.0f, false, -40.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ChallengeArcherBehaviourTest, AQuickTapShootsWithTheLeastPowerAndDamage) {
    EnterMiniGame(0);
    Reloaded();
    Press(0.5f);
    Frames(1);
    EXPECT_FLOAT_EQ(Archer().arrowPower, 0.1f);
    Release(0.5f);
    Frames(1);
    ASSERT_EQ(Arrows().size(), 1u);
    ChallengeArrowBehaviour& arrow = *Arrows().front();
    EXPECT_FLOAT_EQ(arrow.damage, 0.3f);
    const float power = 0.1f + kFrame;
    EXPECT_NEAR(std::hypot(arrow.velocity.x, arrow.velocity.y), 10.0f * power, 1e-4);
    EXPECT_TRUE(Archer().reloading);
    EXPECT_EQ(Archer().arrowPower, 0.0f);
}

TEST_F(ChallengeArcherBehaviourTest, NoShotBeforeTheFirstReloadAndFullPowerDealsFullDamage) {
    EnterMiniGame(0);
    // Pressed and released during the first second: nothing flies, and with no finger left the
    // queued shot never fires.
    Frames(10);
    Press(0.5f);
    Frames(3);
    Release(0.5f);
    Frames(30);
    EXPECT_TRUE(Arrows().empty());
    EXPECT_FALSE(Archer().reloading);
    // A fresh touch clears the queue; held past 0.9 s, the draw is full.
    Press(0.5f);
    Frames(1);
    EXPECT_FALSE(Archer().arrowShotQueued);
    Frames(30);
    EXPECT_FLOAT_EQ(Archer().arrowPower, 1.0f);
    Release(0.5f);
    Frames(1);
    ASSERT_EQ(Arrows().size(), 1u);
    EXPECT_FLOAT_EQ(Arrows().front()->damage, 1.0f);
}

TEST_F(ChallengeArcherBehaviourTest, AReleaseWhileReloadingFiresOnceTheReloadEndsWhileAFingerIsHeld) {
    EnterMiniGame(0);
    Frames(5);
    engine::Input::PushTouch(0, engine::TouchPhase::Began, {640, 360});
    Frames(2);
    engine::Input::PushTouch(1, engine::TouchPhase::Began, {640, 300});
    Frames(2);
    engine::Input::PushTouch(0, engine::TouchPhase::Ended, {640, 360});
    Frames(1);
    EXPECT_TRUE(Archer().arrowShotQueued);
    EXPECT_TRUE(Arrows().empty());
    // The second finger is now the first touch; the reload ends and the queued shot leaves at once.
    for (int i = 0; i < 40 && Arrows().empty(); ++i) Frames(1);
    ASSERT_EQ(Arrows().size(), 1u);
    EXPECT_FLOAT_EQ(Arrows().front()->damage, 0.3f);
    EXPECT_FALSE(Archer().arrowShotQueued);
}

TEST_F(ChallengeArcherBehaviourTest, HeldAtFullPowerTheBowFiresByItselfBetween375And5Seconds) {
    EnterMiniGame(0);
    engine::Random::InitState(41);
    Reloaded();
    std::vector<std::pair<double, bool>> shots;
    Archer().onBowFired.AddCallback(game::ZandoltTypedSignal<bool>::Callback::Lambda(
        [&](bool accidental) { shots.emplace_back(engine::Engine::Get().gameTime(), accidental); }, nullptr));
    // One finger held throughout: each reload ends into a new draw, which fires by itself again.
    Press(0.5f);
    std::vector<double> fullAt;
    for (int i = 0; i < 25 * 30 && shots.size() < 4; ++i) {
        Frames(1);
        if (Archer().arrowPower >= 1.0f && fullAt.size() == shots.size()) fullAt.push_back(engine::Engine::Get().gameTime());
    }
    ASSERT_EQ(shots.size(), 4u);
    for (size_t k = 0; k < shots.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_TRUE(shots[k].second);
        EXPECT_GE(shots[k].first - fullAt[k], 3.75 - kFrame);
        EXPECT_LE(shots[k].first - fullAt[k], 5.0 + kFrame);
    }
}

TEST_F(ChallengeArcherBehaviourTest, TheArrowFollowsTheBallisticFormulaAndKeepsATrailOfFour) {
    EnterMiniGame(0);
    Reloaded();
    Press(0.0f);  // inverted: aims at 15 degrees, the highest shot
    Frames(20);
    Release(0.0f);
    Frames(1);
    ASSERT_EQ(Arrows().size(), 1u);
    ChallengeArrowBehaviour& arrow = *Arrows().front();
    for (int check = 0; check < 3; ++check) {
        Frames(4);
        SCOPED_TRACE(arrow.arrowFlyingTime);
        ASSERT_FALSE(arrow.isStucked());
        const engine::Vector2 offset =
            ChallengeArcherBehaviour::CalculateArrowPosition(arrow.velocity, arrow.gravity, arrow.arrowFlyingTime);
        const engine::Vector3 at = arrow.transform().position();
        EXPECT_NEAR(at.x, arrow.initialPosition.x + offset.x, 1e-4);
        EXPECT_NEAR(at.y, arrow.initialPosition.y + offset.y, 1e-4);
        EXPECT_NEAR(at.z, arrow.initialPosition.z + arrow.maxOffsetZ * arrow.arrowFlyingTime, 1e-4);
        // Whole fixed steps of 0.02 s.
        EXPECT_NEAR(std::fmod(arrow.arrowFlyingTime + 1e-4, 0.02f), 0.0f, 2e-4);
        EXPECT_EQ(arrow.trailPositions.size(), 4u);
        EXPECT_EQ(arrow.trailLineRenderer->positionCount(), 4);
        EXPECT_GE(arrow.trailIndex, 0);
        EXPECT_LT(arrow.trailIndex, 4);
    }
    // x = vx t, y = vy t - g t^2 / 2, with no horizontal part before the launch.
    const engine::Vector2 p = ChallengeArcherBehaviour::CalculateArrowPosition({3, 4}, 10, 0.5f);
    EXPECT_FLOAT_EQ(p.x, 1.5f);
    EXPECT_FLOAT_EQ(p.y, 0.75f);
    EXPECT_FLOAT_EQ(ChallengeArcherBehaviour::CalculateArrowPosition({3, 4}, 10, -1).x, 0.0f);
}

}  // namespace
}  // namespace minigametest

namespace minigametest {
namespace {

// Nothing holds an arrow in the air: an untagged collider on the arrows' layer is passed within the
// same step, and an arrow that misses everything (no floor) is removed once it leaves the play area.
TEST_F(ChallengeArcherBehaviourTest, NoArrowStalls) {
    EnterMiniGame(0);
    QuietField();
    engine::GameObject* floor = engine::GameObject::Find("Ground");
    ASSERT_TRUE(floor);
    engine::Destroy(floor);
    engine::GameObject* post = engine::GameObject::Create("Post");
    post->SetLayer(game::ChallengeLayers::HIT);
    post->AddComponent<engine::BoxCollider>()->SetSize({0.3f, 10, 4});
    post->transform().SetPosition({-3.0f, 0, 0});
    Reloaded();
    Press(kFlatShot);
    Frames(30);
    Release(kFlatShot);
    Frames(1);
    ASSERT_EQ(Arrows().size(), 1u);
    engine::Ref<ChallengeArrowBehaviour> arrow(Arrows().front());
    float lastX = arrow->transform().position().x;
    bool passedPost = false;
    for (int i = 0; i < 5 * 30 && arrow; ++i) {
        Frames(1);
        if (!arrow) break;
        EXPECT_FALSE(arrow->isStucked());
        const float x = arrow->transform().position().x;
        EXPECT_GT(x, lastX);  // it never stands still
        lastX = x;
        passedPost = passedPost || x > -2.8f;
    }
    EXPECT_TRUE(passedPost);
    EXPECT_FALSE(arrow);
}

}  // namespace
}  // namespace minigametest
