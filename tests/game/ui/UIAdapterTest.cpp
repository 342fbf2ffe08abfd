/*
 * Checks how panels move clear of a phone's notch. A UIAdapter reads the device model as it wakes
 * and shifts its rectangles according to its type and, for the main display, to
 * MainController::worldScreen. So model, screen, type and rectangles must all be set before the
 * adapter's batch ends. AdaptWindow and AdaptRectTransforms do the same for single windows and
 * lists, and all of them leave positions alone on other devices.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/platform/Device.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/battle/MainController.h"
#include "game/ui/AdaptRectTransforms.h"
#include "game/ui/UIAdapter.h"
#include "support/GameTest.h"

namespace {

using engine::RectTransform;
using game::UIAdapter;
using game::WorldScreen;

class UIAdapterTest : public testsupport::GameTest {
  protected:
    void SetUp() override {
        GameTest::SetUp();
        canvas = &engine::UiFactory::CreateCanvas("Canvas").gameObject();
    }
    void TearDown() override {
        // The model is global and would otherwise turn the next test's device into a notched
        // phone.
        engine::Device::Reset();
        GameTest::TearDown();
    }
    RectTransform* Rect(const char* name) {
        RectTransform& r = engine::UiFactory::CreateRect(*canvas, name);
        // All rectangles start at (7, 9), so an x other than 7 means a shift, and a y still at 9
        // shows that the shift was sideways only.
        r.Place({0.5f, 0.5f}, {7, 9}, {50, 50});
        return &r;
    }
    // A heads-up display's adapter with a few of its rectangles, made as a scene would.
    UIAdapter* Adapter(UIAdapter::Type type) {
        // The shifts are applied as the batch ends, and the tests read positions right after it
        // without stepping a frame.
        engine::Engine::Get().BeginBatch();
        auto* a = engine::GameObject::Create("UIAdapter")->AddComponent<UIAdapter>();
        a->type = type;
        a->panelTurn = Rect("PanelTurn");
        a->hpObject = Rect("Hp");
        a->battleOptions = Rect("BattleOptions");
        a->gameOptions = Rect("GameOptions");
        a->panelCards = Rect("PanelCards");
        a->backButton = Rect("Back");
        engine::Engine::Get().EndBatch();
        return a;
    }
    engine::GameObject* canvas = nullptr;
};

TEST_F(UIAdapterTest, OffANotchedPhoneNothingMovesAndTheFirstAdapterStaysTheInstance) {
    UIAdapter* first = Adapter(UIAdapter::Type::Main);
    UIAdapter* second = Adapter(UIAdapter::Type::Map);
    // A later adapter does not take over instance, but it still adapts its own rectangles.
    EXPECT_EQ(UIAdapter::instance.get(), first);
    EXPECT_FALSE(UIAdapter::IsIPhoneX());
    for (UIAdapter* a : {first, second}) {
        EXPECT_EQ(a->panelTurn->anchoredPosition(), engine::Vector2(7, 9));
        EXPECT_EQ(a->backButton->anchoredPosition(), engine::Vector2(7, 9));
    }
    RectTransform* window = Rect("Window");
    UIAdapter::AdaptWindow(window, 100, 200);
    EXPECT_EQ(window->anchoredPosition(), engine::Vector2(7, 9));

    auto* shift = engine::GameObject::Create("Shift")->AddComponent<game::AdaptRectTransforms>();
    shift->anchoredPosition = {10, 0};
    shift->objectsTransform = {window};
    // Gives the component a frame to act, so that the unchanged position below means something.
    Step();
    EXPECT_EQ(window->anchoredPosition(), engine::Vector2(7, 9));
}

TEST_F(UIAdapterTest, ANotchedPhoneShiftsThePanelsByScreen) {
    engine::Device::SetModel("iPhone11,2");
    ASSERT_TRUE(UIAdapter::IsIPhoneX());
    UIAdapter* camp = Adapter(UIAdapter::Type::Main);
    EXPECT_EQ(camp->panelTurn->anchoredPosition(), engine::Vector2(-17, 9));
    EXPECT_EQ(camp->hpObject->anchoredPosition(), engine::Vector2(56, 9));
    EXPECT_EQ(camp->battleOptions->anchoredPosition(), engine::Vector2(-30, 9));
    // Stays put in the camp; the same rectangle goes to -135 during an attack.
    EXPECT_EQ(camp->gameOptions->anchoredPosition(), engine::Vector2(7, 9));

    // Set before the next adapter is made, since the one already awake keeps the camp's layout.
    game::MainController::worldScreen = WorldScreen::Attack;
    UIAdapter* invasion = Adapter(UIAdapter::Type::Main);
    EXPECT_EQ(invasion->hpObject->anchoredPosition(), engine::Vector2(-35, 9));
    EXPECT_EQ(invasion->battleOptions->anchoredPosition(), engine::Vector2(115, 9));
    EXPECT_EQ(invasion->gameOptions->anchoredPosition(), engine::Vector2(-135, 9));
    // This panel is checked by its lower left corner and not by its anchored position.
    EXPECT_EQ(invasion->panelCards->offsetMin(), engine::Vector2(12.5f, 0));

    // The screen is still Attack here, yet type Map selects the map's own set: the back button
    // moves and the turn panel does not.
    UIAdapter* map = Adapter(UIAdapter::Type::Map);
    EXPECT_EQ(map->backButton->anchoredPosition(), engine::Vector2(-35, 9));
    EXPECT_EQ(map->panelTurn->anchoredPosition(), engine::Vector2(7, 9));  // not a map rectangle

    RectTransform* window = Rect("Window");
    UIAdapter::AdaptWindow(window, 100, 200);
    // The given position replaces the old one; adding it would have given (107, 209).
    EXPECT_EQ(window->anchoredPosition(), engine::Vector2(100, 200));
}

}  // namespace
