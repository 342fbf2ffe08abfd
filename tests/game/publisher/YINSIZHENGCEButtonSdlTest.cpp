// The edition's privacy button where a player meets it in an invasion: the battle's pause window, after
// an invasion started from the army window with the mouse. The button is turned half a turn there and
// still reads the right way round and takes the click.
#include <gtest/gtest.h>

#include <string>

#include "../campaign/army/ArmyWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/prefs/PlayerPrefs.h"
#include "game/battle/MainController.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/publisher/YINSIZHENGCEButton.h"

namespace {

using game::WorldScreen;

engine::GameObject* Shown(const std::string& name) {
    for (engine::Button* b : engine::FindObjectsOfType<engine::Button>())
        if (b->gameObject().name() == name && b->gameObject().activeInHierarchy()) return &b->gameObject();
    return nullptr;
}

class YINSIZHENGCEButtonSdlTest : public armytest::ArmyWindowOnScreenTest,
                                  public ::testing::WithParamInterface<const char*> {};

TEST_P(YINSIZHENGCEButtonSdlTest, InAnInvasionsPauseThePrivacyButtonIsTurnedReadsRightAndTakesTheClick) {
    if (!OpenBackend())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    Language(GetParam());
    engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, 1);
    Own(1, 0);
    game::PlayerPrefsController::playerMoneyDirect(500);
    LoadMap();
    Open(3);
    Click(Cards().front()->gameObject());
    Click(Window().buttonAttack->gameObject());
    ASSERT_TRUE(game::UIWindowAttack::isRotate) << "the invasion was started";
    // The loading screen's work: the main scene on the invasion screen.
    game::EnemyPrefsController::ArmySoldiers.assign(1, game::UnitType::Sword);
    game::EnemyPrefsController::ArmySoldiersPerCohort.assign(1, 1);
    game::EnemyPrefsController::AreArmySoldiersSecondLevel.assign(1, false);
    LoadMainScene(WorldScreen::Attack);
    Frames(35);

    // Before the attack is launched, the camp's options button (past the camp's tutorial) opens the pause.
    engine::GameObject* pause = Shown("ButtonOptions");
    ASSERT_NE(pause, nullptr);
    Click(*pause);
    Frames(3);
    engine::GameObject* privacy = Shown("ButtonPrivacyPolicy");
    ASSERT_NE(privacy, nullptr) << "the pause window's privacy button";
    auto* turn = engine::FindObjectOfType<game::YINSIZHENGCEButton>();
    ASSERT_NE(turn, nullptr);
    EXPECT_NEAR(std::abs(turn->transform().localEulerAngles().y), 180.0f, 0.01f) << "turned in an invasion";
    // Read the right way round: its left edge is drawn left of its right edge.
    engine::Vector3 corners[4];
    engine::RectTransform::Of(*privacy).GetWorldCorners(corners);
    EXPECT_LT(corners[0].x, corners[3].x) << "drawn mirrored";
    gameWindow->Shot("invasion-pause-privacy-" + std::string(GetParam()));
    // A face turned away from the player lets the pointer through; this one takes the click.
    int clicks = 0;
    privacy->GetComponent<engine::Button>()->onClick.AddListener(engine::Callback<>::Lambda([&clicks] { ++clicks; }));
    Click(*privacy);
    Frames(2);
    EXPECT_EQ(clicks, 1);
}

INSTANTIATE_TEST_SUITE_P(Languages, YINSIZHENGCEButtonSdlTest, ::testing::Values("zh-CN", "en"),
                         [](const auto& info) { return std::string(info.param) == "en" ? "English" : "Chinese"; });

}  // namespace
