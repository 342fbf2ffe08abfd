// The invasion army window (a filled first row, a card being dragged) and the troop technology window
// (a new game, and every line at its maximum) drawn offscreen in both languages.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "ArmyWindowFixture.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/platform/Log.h"
#include "engine/prefs/PlayerPrefs.h"
#include "engine/render/RenderSystem.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/FontTextMeasurer.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/battle/UICampPanel.h"
#include "game/campaign/army/UISlotArmy.h"
#include "game/campaign/army/UIUnitCard.h"
#include "game/campaign/army/UIUnitsUpgrade.h"
#include "game/campaign/army/UIWindowAttack.h"
#include "game/data/PlayerPrefsController.h"
#include "game/framework/ZandoltInjector.h"
#include "game/ui/TranslationsController.h"

namespace {

using Player = game::PlayerPrefsController;

using ArmyScreenshotTest = armytest::ArmyWindowOnScreenTest;

TEST_F(ArmyScreenshotTest, TheArmyAndTroopWindowsInChineseAndEnglish) {
    if (!OpenBackend())
        GTEST_SKIP() << "SDL cannot start the offscreen video driver: " << engine::Log::LastMessage();
    for (const std::string language : {"zh-CN", "en"}) {
        SCOPED_TRACE(language);
        const std::string tag = language == "en" ? "en" : "zh";
        // Own zeroes all five troop lines, the spear line among them, so the spear values can only
        // be set after it. Here it gives three heroes, four mercenaries and melee tiers 0 to 2
        // complete.
        Own(3, 4, 3);
        Player::UnitsTechSpear = {3, 3, 0, 0, 0, 0, 0};
        Player::playerMoneyDirect(900);
        LoadMap();
        Language(language);
        Open(6);
        // Cards() is asked again on each pass because a placed unit may change the list. The break
        // keeps front() from being called on an empty vector.
        for (int i = 0; i < 3; ++i) {
            Window().ButtonUnitsSoldiers();
            if (Cards().empty()) break;
            Cards().front()->PointerClickAdd();
        }
        Window().ButtonUnitsHeroes();
        Cards().front()->PointerClickAdd();
        Window().ButtonUnitsMercenaries();
        Frames(2);
        // A card held until it lifts, on its way to the second row.
        engine::Input::PushTouch(0, engine::TouchPhase::Began, ScreenCentre(Cards().front()->gameObject()));
        // Sixteen frames of 1/30 s hold the finger for about 0.53 s, long enough for the card to
        // lift. A shorter hold would leave isDragging false below.
        Frames(16);
        // Screen points count from the bottom-left, so this offset puts the finger left of and
        // above the slot's centre.
        const engine::Vector2 near =
            ScreenCentre(Window().slotArmyArray[8]->gameObject()) + engine::Vector2{-70, 50};
        engine::Input::PushTouch(0, engine::TouchPhase::Moved, near);
        Frames(2);
        EXPECT_TRUE(Window().isDragging);
        ExpectNoTextOverflows(*Window().windowObject);
        Shot("window-attack-" + tag);
        // The finger is lifted before the scene changes, so the next language can begin touch 0
        // afresh.
        engine::Input::PushTouch(0, engine::TouchPhase::Ended, near);
        Frames(2);

        // The troop window, opened by the camp's units button.
        engine::PlayerPrefs::SetInt(game::UICampPanel::FINISH_TUTORIAL_KEY, 1);
        // Melee and spear still hold the army window's values. Own has already cleared the other
        // three lines.
        Player::UnitsTechMelee.fill(0);
        Player::UnitsTechSpear.fill(0);
        Player::playerMoneyDirect(30);
        LoadMainScene();
        Language(language);
        // 35 frames are about 1.17 s, which takes the camp past its first second before the button
        // is pressed.
        Frames(35);
        engine::GameObject::Find("ButtonUnits")->GetComponent<engine::Button>()->Press();
        Frames(2);
        auto tree = game::ZandoltInjector::the().InjectInstance<game::UIUnitsUpgrade>();
        ASSERT_TRUE(tree);
        ExpectNoTextOverflows(tree->gameObject());
        Shot("units-new-" + tag);

        // A line is at its maximum with 3 in each tier but the last and 2 in the last one.
        Player::UnitsTechMelee = {3, 3, 3, 3, 3, 3, 3, 3, 3, 2};
        Player::UnitsTechSpear = {3, 3, 3, 3, 3, 3, 2};
        Player::UnitsTechRanged = {3, 3, 3, 3, 2};
        Player::UnitsTechMounted = {3, 3, 3, 2};
        Player::UnitsTechSiege = {3, 3, 3, 2};
        // The arrays were written behind the window's back, so it shows the new levels only after
        // this refresh.
        tree->UpdateWindowStatus();
        Frames(2);
        ExpectNoTextOverflows(tree->gameObject());
        Shot("units-max-" + tag);
        tree->ButtonPressClose();
        Frames(1);
    }
}

}  // namespace
