// The mini-game's painted pieces as a player meets them, drawn by the SDL backend offscreen at 16:9,
// 4:3 and 2:1 in both languages: a shielded soldier with its health bar, an arrow in flight, the
// broken shield on the ground under a drawn bow, the pause button and its window, and the first
// visit's straw targets. The pictures are kept for review.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/text/Translations.h"
#include "game/challenge/minigame/ChallengeArrowBehaviour.h"
#include "game/challenge/minigame/ChallengeUIPause.h"
#include "support/GameWindow.h"

namespace minigametest {
namespace {

struct ArtScreen {
    const char* name;
    int width, height;
    const char* language;
};
void PrintTo(const ArtScreen& c, std::ostream* os) {
    *os << c.name;
}

class ChallengeArtShotsTest : public testsupport::WithGameWindow<MiniGameTest>,
                              public ::testing::WithParamInterface<ArtScreen> {
  protected:
    bool Open() {
        const ArtScreen& c = GetParam();
        if (!gameWindow->Open(c.width, c.height)) return false;
        engine::Translations::SetLanguage(c.language);
        engine::Random::InitState(5);
        return true;
    }
    engine::Vector2 At(float heightShare) const {
        return {static_cast<float>(gameWindow->width()) * 0.5f, static_cast<float>(gameWindow->height()) * heightShare};
    }
    std::string Shot(const std::string& what) {
        return gameWindow->Shot("minigame-art-" + what + "-" + GetParam().name);
    }
    static game::ChallengeEnemyBehaviour* FirstAlive() {
        for (auto* enemy : engine::FindObjectsOfType<game::ChallengeEnemyBehaviour>())
            if (enemy->alive()) return enemy;
        return nullptr;
    }
    static bool InView(const game::ChallengeEnemyBehaviour& enemy) {
        const engine::Camera* camera = engine::Camera::main();
        return camera && camera->WorldToViewportPoint(enemy.transform().position()).x < 0.75f;
    }
};

TEST_P(ChallengeArtShotsTest, AShieldedSoldierAnArrowTheDrawnBowAndThePause) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    // The fourth quest opens with a Carthaginian shielded soldier.
    EnterMiniGame(3);
    ASSERT_TRUE(gameWindow->FramesUntil([] { return FirstAlive() && InView(*FirstAlive()); }, 900));
    engine::Ref<game::ChallengeEnemyBehaviour> soldier(FirstAlive());
    ASSERT_TRUE(soldier->shieldCollider);
    gameWindow->Press(At(kFlatShot));
    gameWindow->Frames(30);
    gameWindow->Release(At(kFlatShot));
    gameWindow->Frames(2);
    ASSERT_FALSE(engine::FindObjectsOfType<game::ChallengeArrowBehaviour>().empty());
    EXPECT_FALSE(Shot("shield-arrow").empty());

    // Arrows break the shield (this quest's shields take two); its lower half drops while the next
    // arrow is drawn.
    for (int shot = 0; shot < 4 && soldier && soldier->shieldCollider; ++shot) {
        gameWindow->Frames(40);
        if (!soldier->shieldCollider) break;
        gameWindow->Press(At(kFlatShot));
        gameWindow->Frames(30);
        gameWindow->Release(At(kFlatShot));
    }
    ASSERT_TRUE(gameWindow->FramesUntil([&] { return soldier && !soldier->shieldCollider; }, 60));
    gameWindow->Frames(8);
    gameWindow->Press(At(0.55f));
    gameWindow->Frames(24);
    EXPECT_FALSE(Shot("broken-drawn").empty());
    gameWindow->Release(At(0.55f));
    gameWindow->Frames(2);

    ASSERT_TRUE(gameWindow->ClickOn("ButtonPause")) << "the pause button is off the screen";
    gameWindow->Frames(2);
    EXPECT_TRUE(engine::FindObjectOfType<game::ChallengeUIPause>()) << "the painted button opens no pause";
    EXPECT_FALSE(Shot("pause").empty());
}

TEST_P(ChallengeArtShotsTest, TheFirstVisitsStrawTargets) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    EnterMiniGameFirstVisit(0);
    // The guide's first step: draw the bow and let go; the first target follows.
    gameWindow->Frames(34);
    gameWindow->Press(At(0.55f));
    gameWindow->Frames(16);
    gameWindow->Release(At(0.55f));
    ASSERT_TRUE(gameWindow->FramesUntil([] { return FirstAlive() != nullptr; }, 200));
    gameWindow->Frames(40);
    EXPECT_FALSE(Shot("dummy").empty());
    FirstAlive()->Hit(100.0f, game::ChallengeEnemyPart::Body);
    ASSERT_TRUE(gameWindow->FramesUntil([] { return FirstAlive() != nullptr; }, 60));
    gameWindow->Frames(40);
    EXPECT_NE(FirstAlive()->gameObject().name().find("Shield"), std::string::npos);
    EXPECT_FALSE(Shot("dummy-board").empty());
}

const ArtScreen kArtScreens[] = {
    {"sixteen_by_nine_Chinese", 1280, 720, "zh-CN"}, {"sixteen_by_nine_English", 1280, 720, "en"},
    {"four_by_three_Chinese", 1024, 768, "zh-CN"},   {"four_by_three_English", 1024, 768, "en"},
    {"two_by_one_Chinese", 1440, 720, "zh-CN"},      {"two_by_one_English", 1440, 720, "en"},
};
INSTANTIATE_TEST_SUITE_P(Screens, ChallengeArtShotsTest, ::testing::ValuesIn(kArtScreens),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace minigametest
