// The mini-game as a player sees it, drawn by the SDL backend offscreen: mid-wave with arrows in the
// air and stuck, a shielded soldier and a siege engine's critical points, and the win window; in
// Chinese and in English.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>
#include <string>

#include "../challenge/minigame/MiniGameFixture.h"
#include "engine/core/Engine.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/text/Translations.h"
#include "game/art/Palette.h"
#include "game/challenge/minigame/ChallengeArrowBehaviour.h"
#include "game/challenge/minigame/ChallengeEnemyBehaviour.h"
#include "game/challenge/minigame/ChallengeUIController.h"
#include "game/challenge/minigame/ChallengeUIPause.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/UIGenericDialog.h"
#include "game/ui/UIInteractableDialog.h"
#include "support/GameWindow.h"

namespace minigametest {
namespace {

class DailyMissionSceneShotsTest : public testsupport::WithGameWindow<MiniGameTest>,
                                   public ::testing::WithParamInterface<const char*> {
  protected:
    // The frames run headless; this draws the last of them in the window.
    void Present() {
        ASSERT_TRUE(gameWindow->backend().PollEvents());
        gameWindow->backend().Present();
    }
    // Saves the frame as minigame-<name>.png (a copy goes to CASTRA_SHOTS_DIR when it is set) and
    // reads it back.
    std::shared_ptr<engine::Texture> Shot(const std::string& name) {
        Present();
        return gameWindow->ShotPicture("minigame-" + name);
    }
};

TEST_P(DailyMissionSceneShotsTest, ThePauseWithAConfirmationAndTheDefeatWindow) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    const std::string language = GetParam();
    engine::Translations::SetLanguage(language);
    EnterMiniGame(0);
    Frames(60);
    auto hud = game::ZandoltInjector::the().InjectInstance<game::ChallengeUIController>();
    ASSERT_TRUE(hud);
    hud->OpenPauseMenu();
    Frames(2);
    ASSERT_TRUE(Shot("pause-" + language));
    auto* pause = engine::FindObjectOfType<game::ChallengeUIPause>();
    ASSERT_TRUE(pause);
    pause->ButtonBackPause();
    Frames(2);
    ASSERT_TRUE(Shot("pause-confirm-" + language));
    engine::FindObjectOfType<game::UIInteractableDialog>()->ButtonCancel();
    pause->CloseWindow();
    Frames(2);
    Manager().playerLives(0);
    Frames(30);
    ASSERT_TRUE(Shot("defeat-" + language));
}

TEST_P(DailyMissionSceneShotsTest, MidWaveAndTheWinWindow) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    const std::string language = GetParam();
    engine::Translations::SetLanguage(language);
    engine::Random::InitState(41);
    // Quest 7: Iberian shields and riders, and a siege engine late in the wave.
    EnterMiniGame(6);
    // The picture wants the siege engine on the field, not a good player: lives enough to get there.
    Manager()._playerLives = 99;
    Frames(31);
    // Mostly flat full-power shots, some lobbed into the floor, until the siege engine is on the field.
    const float heights[] = {kFlatShot, kFlatShot, kFlatShot, 0.45f};
    int shot = 0;
    auto siegeOnField = [] {
        for (auto* enemy : engine::FindObjectsOfType<game::ChallengeEnemyBehaviour>())
            if (enemy->gameObject().name().find("Siege") != std::string::npos && enemy->transform().position().x < 5)
                return true;
        return false;
    };
    for (; !siegeOnField() && !Manager().waveFinished && shot < 60; ++shot)
        Shoot(heights[shot % 4], shot % 4 == 3 ? 0.6f : 1.0f);
    ASSERT_FALSE(Manager().waveFinished);
    // One more draw, caught in the air.
    Press(0.55f);
    Frames(20);
    Release(0.55f);
    Frames(4);
    Present();
    EXPECT_FALSE(engine::FindObjectsOfType<game::ChallengeArrowBehaviour>().empty());
    auto mid = Shot("midwave-" + language);
    ASSERT_TRUE(mid);

    // The debug win: the win window over the field.
    Manager().SetVictory();
    Frames(2);
    auto win = Shot("win-" + language);
    ASSERT_TRUE(win);
    // At its peak, between the fade-in (0.5 s) and the fade-out, the banner stands in full colour.
    Frames(20);
    auto peak = Shot("win-peak-" + language);
    ASSERT_TRUE(peak);
    // The banner's red cloth, undimmed, over a good part of the screen (about a twenty-fifth of a 16:9
    // screen once the swords and the words are on it): a banner left faint or under the dimmed
    // backdrop shows almost none.
    const game::art::Rgba cloth = game::art::pal::PeopleCloth[0];
    auto clothPixels = [&](const engine::Texture& t) {
        int n = 0;
        for (size_t i = 0; i + 3 < t.pixels().size(); i += 4)
            n += std::abs(t.pixels()[i] - cloth.r) + std::abs(t.pixels()[i + 1] - cloth.g) +
                     std::abs(t.pixels()[i + 2] - cloth.b) <
                 30;
        return n;
    };
    EXPECT_GT(clothPixels(*peak), peak->width() * peak->height() / 40);
    EXPECT_LT(clothPixels(*win), clothPixels(*peak) / 4) << "the first shot is still in the fade-in";
}

// The first visit: the hand showing where to touch, the arrow over the power bar while the bow is
// drawn, a dummy standing for its arrows, and the closing message over the frozen field.
TEST_P(DailyMissionSceneShotsTest, TheTutorialsHandArrowAndClosingMessage) {
    if (!gameWindow->Open())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    const std::string language = GetParam();
    engine::Translations::SetLanguage(language);
    EnterMiniGameFirstVisit(0);
    Frames(14);  // the hand faded in, the circle spreading under it
    ASSERT_TRUE(Shot("tutorial-hand-" + language));
    Frames(20);
    Press(0.55f);
    Frames(16);
    ASSERT_TRUE(Shot("tutorial-arrow-" + language));
    Release(0.55f);
    auto dummy = [] {
        for (auto* enemy : engine::FindObjectsOfType<game::ChallengeEnemyBehaviour>())
            if (enemy->alive()) return enemy;
        return static_cast<game::ChallengeEnemyBehaviour*>(nullptr);
    };
    ASSERT_TRUE(StepUntil([&] { return dummy() != nullptr; }, 200));
    Frames(40);
    dummy()->Hit(100.0f, game::ChallengeEnemyPart::Body);
    ASSERT_TRUE(StepUntil([&] { return dummy() != nullptr; }, 60));
    Frames(40);
    ASSERT_TRUE(Shot("tutorial-dummy-" + language));
    dummy()->Hit(100.0f, game::ChallengeEnemyPart::Body);
    ASSERT_TRUE(StepUntil([] { return engine::FindObjectOfType<game::UIGenericDialog>() != nullptr; }, 60));
    Frames(6);
    ASSERT_TRUE(Shot("tutorial-end-" + language));
}

// The field at the narrowest and widest screens, a few units walking in: the archer whole at the left,
// the barrier before him and the ground to the right edge.
struct FieldShot {
    const char* name;
    int width, height;
    const char* language;
};
void PrintTo(const FieldShot& c, std::ostream* os) {
    *os << c.name;
}
class DailyMissionSceneFieldShotsTest : public testsupport::WithGameWindow<MiniGameTest>,
                                        public ::testing::WithParamInterface<FieldShot> {};

TEST_P(DailyMissionSceneFieldShotsTest, TheArcherAndTheFieldAtThisScreen) {
    const FieldShot& c = GetParam();
    if (!gameWindow->Open(c.width, c.height))
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    engine::Translations::SetLanguage(c.language);
    engine::Random::InitState(7);
    EnterMiniGame(2);
    ASSERT_TRUE(gameWindow->Frames(300));
    const engine::Camera* camera = engine::Camera::main();
    ASSERT_TRUE(camera);
    const engine::Vector3 archer = engine::GameObject::Find("ChallengeArcher")->transform().position();
    EXPECT_GT(camera->WorldToViewportPoint(archer - engine::Vector3{0.4f, 0, 0}).x, 0.0f) << "the archer's back";
    EXPECT_FALSE(gameWindow->Shot(std::string("minigame-field-") + c.name).empty());
}

const FieldShot kFieldShots[] = {
    {"four_by_three_Chinese", 1024, 768, "zh-CN"}, {"four_by_three_English", 1024, 768, "en"},
    {"sixteen_by_nine_Chinese", 1280, 720, "zh-CN"}, {"sixteen_by_nine_English", 1280, 720, "en"},
    {"two_by_one_Chinese", 1440, 720, "zh-CN"},    {"two_by_one_English", 1440, 720, "en"},
};
INSTANTIATE_TEST_SUITE_P(Screens, DailyMissionSceneFieldShotsTest, ::testing::ValuesIn(kFieldShots),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(Languages, DailyMissionSceneShotsTest, ::testing::Values("zh-CN", "en"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "English" : "Chinese"; });

}  // namespace
}  // namespace minigametest
