#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "SdlSceneFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Log.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasWalker.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScreenQuad.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/CohortTemplates.h"
#include "game/battle/MainController.h"
#include "game/battle/MessagePanel.h"
#include "game/battle/Touch_Battle.h"
#include "game/battle/UIController.h"
#include "game/battle/UIWindowPause.h"
#include "game/battle/UpgradesController.h"
#include "game/battle/WaveRoman.h"
#include "game/data/EnemyPrefsController.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/TranslationsController.h"

namespace {

using game::MainController;
using game::PlayerPrefsController;
using game::WorldScreen;

// The display in the window backend offscreen: the mouse is the finger, as on the desktop.
class UIControllerSdlTest : public battletest::SdlSceneTest {
  protected:
    // Saves the frame as hud-<name>.png in the test's folder and in CASTRA_SHOTS_DIR when set.
    void Shot(const std::string& name) { gameWindow->Shot("hud-" + name); }
    // Every shown text of the display fits its box.
    static bool OnDisplay(engine::GameObject& object) {
        for (engine::Transform* t = &object.transform(); t; t = t->parent()) {
            const std::string& name = t->gameObject().name();
            if (name == "StatusStrip" || (name.rfind("Canvas", 0) == 0 && name != "CanvasMain")) return true;
        }
        return false;
    }
    static void ExpectNoTextOverflows() {
        for (engine::Text* text : engine::Engine::Get().FindObjectsOfType<engine::Text>()) {
            if (!text->gameObject().activeInHierarchy() || text->text().empty() || !OnDisplay(text->gameObject()))
                continue;
            float box = engine::RectTransform::Of(text->gameObject()).size().x;
            // A best-fit label shrinks down to its smallest size before it overflows.
            float width = text->preferredWidth();
            if (text->bestFit() && text->fontSize() > text->bestFitMinSize())
                width *= static_cast<float>(text->bestFitMinSize()) / static_cast<float>(text->fontSize());
            EXPECT_LE(width, box + 0.5f)
                << text->gameObject().name() << " \"" << text->text() << "\"";
        }
    }
};

TEST_F(UIControllerSdlTest, AHomeWavePlayedWithTheMouse) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    LoadMainScene(WorldScreen::Upgrade);
    Frames(40);  // the camp holds its next-wave button back in the scene's first second
    auto touch = game::ZandoltInjector::the().InjectInstance<game::Touch_Battle>();
    ASSERT_TRUE(touch);
    const float restX = touch->cameraTransform->position().x;

    // Dragging the field to the left shows more of it to the right.
    gameWindow->Press({640, 420});
    Frames(1);
    gameWindow->Drag({540, 420});
    Frames(1);
    gameWindow->Drag({440, 420});
    Frames(1);
    gameWindow->Release({440, 420});
    Frames(30);
    EXPECT_GT(touch->cameraTransform->position().x, restX);

    Click(1010, 110);  // next wave
    ASSERT_EQ(MainController::worldScreen, WorldScreen::UpgradeStarted);
    auto& upgrades = Upgrades();
    const size_t before = upgrades.cohortsFriendArray.size();
    upgrades.timeSpawn = 1.0f;
    Frames(1);
    Click(65, 70);  // sword
    EXPECT_EQ(upgrades.cohortsFriendArray.size(), before + 1);
    Click(1185, 159);  // speed
    EXPECT_TRUE(PlayerPrefsController::isFastForward);

    const int wave = PlayerPrefsController::playerWave();
    for (int i = 0; i < 400 && MainController::worldScreen != WorldScreen::Upgrade; ++i) {
        Frames(1, 0.1f);
        // Past the tutorial the result panel holds the game until the player clicks its close button.
        for (game::MessagePanel* panel : engine::FindObjectsOfType<game::MessagePanel>())
            if (panel->closeButton && panel->closeButton->activeInHierarchy()) gameWindow->ClickOn(*panel->closeButton);
    }
    EXPECT_EQ(MainController::worldScreen, WorldScreen::Upgrade);
    EXPECT_EQ(PlayerPrefsController::playerWave(), wave + 1);
}

TEST_F(UIControllerSdlTest, TheDisplayAtHomeInAnInvasionAndInAColonyDefenceInBothLanguages) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    auto* translations = engine::GameObject::Create("Translations")->AddComponent<game::TranslationsController>();
    translations->gameObject().DontDestroyOnLoad();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        translations->ChangeLanguageByKey(language);
        const std::string tag = language == "en" ? "en" : "zh";
        struct Screen {
            const char* name;
            WorldScreen setUp;
        };
        for (const Screen& s : {Screen{"home", WorldScreen::Upgrade}, Screen{"invasion", WorldScreen::Attack},
                                Screen{"colony", WorldScreen::Defend}}) {
            SCOPED_TRACE(s.name);
            // Real soldiers on both sides, so that the battle is still running in the picture.
            game::RegisterCohortTemplates();
            std::vector<game::ArmyType> kinds(18, game::ArmyType::None);
            kinds[6] = game::ArmyType::Soldier;
            game::WaveRoman::EnsureHolder()->SetData(std::vector<game::Faction>(18, game::Faction::Roman), kinds,
                                                     std::vector<int>(18, 2), std::vector<int>(18, 0));
            game::EnemyPrefsController::ArmySoldiers.assign(2, game::UnitType::Sword);
            game::EnemyPrefsController::ArmySoldiersPerCohort.assign(2, 2);
            game::EnemyPrefsController::AreArmySoldiersSecondLevel.assign(2, false);
            game::EnemyPrefsController::FactionSelected = game::Faction::Iberian;
            LoadMainScene(s.setUp);
            PlayerPrefsController::GeneralTechPowers_WarCry = 1;
            PlayerPrefsController::GeneralTechPowers_CatapultsShower = 1;
            PlayerPrefsController::GeneralTechPowers_ArchersShower = 1;
            PlayerPrefsController::UnitsTechMelee[0] = 3;
            PlayerPrefsController::UnitsTechSpear.fill(3);
            PlayerPrefsController::playerMoneyDirect(1234567.0f);
            Frames(2);
            if (s.setUp == WorldScreen::Defend) {
                // The colony's defence being prepared, with the options button turned at the top right.
                for (const std::string& text : testsupport::OverflowingTexts()) ADD_FAILURE() << text;
                for (const std::string& pair : testsupport::OverlappingButtons()) ADD_FAILURE() << pair;
                Shot(std::string(s.name) + "-ready-" + tag);
            }
            Main().StartWave(s.setUp);
            Frames(10);
            // A war cry under way, its bar where the screen puts it.
            Upgrades().OrderGeneralWarcry();
            Frames(5);
            ASSERT_TRUE(Display().playerWarcryBar->activeInHierarchy());
            ExpectNoTextOverflows();
            for (const std::string& text : testsupport::OverflowingTexts()) ADD_FAILURE() << text;
            for (const std::string& pair : testsupport::OverlappingButtons()) ADD_FAILURE() << pair;
            Shot(std::string(s.name) + "-" + tag);
        }
    }
}

TEST_F(UIControllerSdlTest, AColonysTurnedOptionsButtonReadsAndTakesTheMouse) {
    if (!Open()) GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << gameWindow->openError();
    game::EnemyPrefsController::FactionSelected = game::Faction::Gallic;
    LoadMainScene(WorldScreen::Defend);
    Frames(32);
    engine::RectTransform& options = *Display().transformOptionsUpgrade;
    ASSERT_TRUE(options.gameObject().activeInHierarchy());
    // The turned holder reaches right of its pivot, 115 from the screen's right edge.
    engine::ScreenQuad quad{};
    ASSERT_TRUE(engine::CanvasWalker::ScreenQuadOf(options, quad));
    const engine::Rect bounds = quad.Bounds();
    EXPECT_NEAR(bounds.x, 1280 - 115, 0.5f);
    EXPECT_LE(bounds.x + bounds.width, 1280.0f);
    // The button and its label are turned back: they face the player, unmirrored, in sight.
    engine::GameObject* face = engine::GameObject::Find("ButtonOptions");
    ASSERT_NE(face, nullptr);
    ASSERT_EQ(&face->transform().parent()->gameObject(), &options.gameObject());
    auto* label = face->GetComponentInChildren<engine::Text>();
    ASSERT_NE(label, nullptr);
    for (engine::GameObject* object : {face, &label->gameObject()}) {
        ASSERT_TRUE(engine::CanvasWalker::ScreenQuadOf(engine::RectTransform::Of(*object), quad));
        EXPECT_GT(quad.SignedArea2(), 0.0f) << object->name() << " faces away";
        EXPECT_GE(quad.Bounds().y + quad.Bounds().height, 0.0f);
        EXPECT_LE(quad.Bounds().y + quad.Bounds().height, 720.0f)
            << object->name() << " reaches past the top";
    }
    for (const std::string& overlap : testsupport::CoveredIcons({face})) ADD_FAILURE() << overlap;
    Shot("colony-options");
    // A click on the face opens the pause window.
    ASSERT_EQ(engine::FindObjectOfType<game::UIWindowPause>(), nullptr);
    Click(*face->GetComponent<engine::Button>());
    Frames(3);
    EXPECT_NE(engine::FindObjectOfType<game::UIWindowPause>(), nullptr);
}

}  // namespace
